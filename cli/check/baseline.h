// Accepted findings. A baseline file lists the findings a project has
// accepted; a run counts a finding that matches one of its entries apart, as
// accepted, and never lets it fail.
//
// The file is UTF-8 text that reads well in a diff and survives editing by
// hand: its first line names the format ("# kestrine-lint baseline 1"), then
// one entry a line, sorted,
//
//   FILE <tab> KIND <tab> KEY <tab> HASH
//
// FILE as the run was given it, KEY as the report gives it (empty when the
// finding has none), HASH eight hex digits of the hash of the bytes of the
// line the finding is on, or "-" for a finding on no line or on another line
// than the one being read (a missing key, a note on the whole file). Line
// numbers are left out, so that a moved line keeps its entry, and a changed
// line loses it. In a field, a backslash is written "\\" and a byte below
// 0x20 "\xHH". Blank lines and lines that start with "#" are passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/finding.h"

namespace kestrine {

struct TBaselineEntry {
  std::string File;
  TFindingKind Kind = TFindingKind::Note;
  std::string Key;
  std::optional<std::uint32_t> LineHash;
  // Where the entry stands in its file (from 1); 0 for one not read from a file.
  std::int64_t SourceLine = 0;
};

// A baseline that cannot be used: "FILE:LINE: reason".
class TBaselineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The entries of a baseline's bytes; path names the file in errors. Throws
// TBaselineError.
std::vector<TBaselineEntry> ParseBaseline(const std::string& path, std::string_view bytes);

// The file's text for these entries: the header, then the entries sorted.
std::string FormatBaseline(std::vector<TBaselineEntry> entries);

// The hash of a line's bytes, taken a part at a time (FNV-1a, 32 bits).
class TLineHash {
 public:
  void Add(std::string_view bytes) {
    for (const char byte : bytes) {
      Value = (Value ^ static_cast<unsigned char>(byte)) * 16777619u;
    }
  }
  std::uint32_t Value = 2166136261u;
};

inline std::uint32_t LineHashOf(std::string_view bytes) {
  TLineHash hash;
  hash.Add(bytes);
  return hash.Value;
}

// What one run does with a baseline: which findings it accepts, file by file,
// and, to write a new one, what each file's findings are.
class TBaselineRun {
 public:
  // accepted: the entries of the baseline read (none when only writing);
  // recording: whether the findings are kept to write a baseline.
  TBaselineRun(std::vector<TBaselineEntry> accepted, bool recording);

  void StartFile(const std::string& file);
  // Whether a finding of the current file matches an entry that no finding
  // before it matched; kept when recording.
  bool Take(TFindingKind kind, std::string_view key, std::optional<std::uint32_t> lineHash);
  // The current file's entries that no finding matched.
  std::vector<const TBaselineEntry*> Unmatched() const;

  // The findings kept, as entries.
  std::vector<TBaselineEntry> TakeRecorded() { return std::move(Recorded); }

 private:
  std::vector<TBaselineEntry> Accepted;
  // Entries of each file, by index.
  std::unordered_map<std::string, std::vector<std::size_t>> ByFile;
  // The current file's entries not yet matched, by kind, key and hash.
  std::unordered_map<std::string, std::vector<std::size_t>> Open;
  std::string File;
  std::string Scratch;
  bool Recording;
  std::vector<TBaselineEntry> Recorded;
};

}  // namespace kestrine
