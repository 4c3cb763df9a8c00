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
// 0x20 "\xHH". A key longer than 256 bytes is written as its start, cut
// where a character starts, then "\h" and sixteen hex digits of the hash of
// the whole key, so that an entry costs little memory however long its key;
// a long key written whole, as older versions wrote it, reads as the same
// entry. Blank lines and lines that start with "#" are
// passed over; a line ends with CR, LF or CR LF, and a UTF-8 byte-order mark
// may come first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/finding.h"
#include "check/text_store.h"
#include "language_file_reader.h"

namespace kestrine {

// The hash of a line's bytes, taken a part at a time: eight bytes at a time,
// multiplied in, the last few padded with zeros, then mixed down to 64 bits,
// of which a line's hash keeps 32.
class TLineHash {
 public:
  void Add(std::string_view bytes) {
    Length += bytes.size();
    if (HeldCount > 0) {
      while (HeldCount < 8 && !bytes.empty()) {
        Held[HeldCount++] = bytes.front();
        bytes.remove_prefix(1);
      }
      if (HeldCount < 8) return;
      MixWord(Held);
      HeldCount = 0;
    }
    for (; bytes.size() >= 8; bytes.remove_prefix(8)) MixWord(bytes.data());
    for (const char byte : bytes) Held[HeldCount++] = byte;
  }

  std::uint32_t Value() const { return static_cast<std::uint32_t>(WideValue()); }

  std::uint64_t WideValue() const {
    std::uint64_t state = State;
    if (HeldCount > 0) {
      char last[8] = {};
      std::memcpy(last, Held, HeldCount);
      state = Step(state, last);
    }
    state ^= Length;
    state ^= state >> 33;
    state *= 0xff51afd7ed558ccdu;
    state ^= state >> 33;
    state *= 0xc4ceb9fe1a85ec53u;
    state ^= state >> 33;
    return state;
  }

 private:
  static std::uint64_t Step(std::uint64_t state, const char* word) {
    std::uint64_t value;
    std::memcpy(&value, word, 8);
    state ^= value;
    state *= 0x9E3779B97F4A7C15u;
    return state ^ (state >> 29);
  }
  void MixWord(const char* word) { State = Step(State, word); }

  std::uint64_t State = 0x243F6A8885A308D3u;
  std::uint64_t Length = 0;
  char Held[8] = {};
  std::size_t HeldCount = 0;
};

inline std::uint32_t LineHashOf(std::string_view bytes) {
  TLineHash hash;
  hash.Add(bytes);
  return hash.Value();
}

// The most bytes of a key a baseline keeps.
constexpr std::size_t kKeyStartBytes = 256;

// A key as a baseline holds it: whole, or when longer than kKeyStartBytes
// its start and the hash of all of it. Its text is only borrowed.
struct TBaselineKey {
  // The whole key, or its start when WholeHash is set.
  std::string_view Text;
  std::optional<std::uint64_t> WholeHash;
};

inline bool operator==(const TBaselineKey& a, const TBaselineKey& b) {
  return a.Text == b.Text && a.WholeHash == b.WholeHash;
}

// A key's TBaselineKey, its bytes added a part at a time: a key of any length
// costs the same memory, and none is taken from the heap.
class TKeySummary {
 public:
  void Clear() {
    HeldCount = 0;
    Long = false;
  }
  // Inline where the key is short, as nearly every key is: a baseline sees
  // every finding of a run.
  void Add(std::string_view part) {
    if (Long || HeldCount + part.size() > kKeyStartBytes) return AddToLong(part);
    if (!part.empty()) std::memcpy(Held + HeldCount, part.data(), part.size());
    HeldCount += part.size();
  }
  // Borrows from this summary until it is added to or cleared.
  TBaselineKey Key() const {
    if (!Long) return {std::string_view(Held, HeldCount), std::nullopt};
    return LongKey();
  }

 private:
  void AddToLong(std::string_view part);
  TBaselineKey LongKey() const;

  // The key's first bytes: all of it while it is short, else one byte past
  // kKeyStartBytes, to tell whether a character is cut there. Only those
  // counted are ever read, so the rest is left as it is.
  char Held[kKeyStartBytes + 1];
  std::size_t HeldCount = 0;
  bool Long = false;
  TLineHash Whole;
};

// An entry as read: its texts belong to the baseline that holds it.
struct TBaselineEntry {
  std::string_view File;
  TFindingKind Kind = TFindingKind::Note;
  TBaselineKey Key;
  std::optional<std::uint32_t> LineHash;
  // Where the entry stands in its file (from 1).
  std::int64_t SourceLine = 0;
};

// A finding as a baseline to be written records it.
struct TBaselineFinding {
  std::string File;
  TFindingKind Kind = TFindingKind::Note;
  // The whole key, or its start when KeyWholeHash is set.
  std::string Key;
  std::optional<std::uint64_t> KeyWholeHash;
  std::optional<std::uint32_t> LineHash;

  TBaselineKey BaselineKey() const { return {Key, KeyWholeHash}; }
};

// A baseline that cannot be used: "FILE:LINE: reason".
class TBaselineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Hands a file's bytes over block by block, as ReadFileBlocks does.
using TBaselineBlocks = std::function<void(const TBlockSink& onBlock)>;

// The entries of a baseline file, read.
class TBaseline {
 public:
  // Reads the bytes blocks hands over, holding the entries and never the
  // whole file; path names it in errors. Throws TBaselineError, and whatever
  // blocks throws.
  TBaseline(const std::string& path, const TBaselineBlocks& blocks);

  const std::vector<TBaselineEntry>& Entries() const { return Read; }

 private:
  TTextStore Texts;
  std::vector<TBaselineEntry> Read;
};

// How many of a file's first bytes IsBaselineStart needs at most.
constexpr std::size_t kBaselineStartBytes = 64;

// Whether a file's first bytes (kBaselineStartBytes of them, or the whole
// file when it is shorter) begin with a baseline's first line, of this
// version or another: a byte-order mark, if any, then "# kestrine-lint
// baseline " and a version, ended by CR, LF or the bytes' end.
bool IsBaselineStart(std::string_view firstBytes);

// The file's text for these findings: the header, then the entries sorted.
std::string FormatBaseline(const std::vector<TBaselineFinding>& findings);

// The name a file of the run is started by, for an entry's FILE as written.
using TBaselineFileName = std::function<std::string(std::string_view written)>;

// What one run does with a baseline: which findings it accepts, file by file,
// and, to write a new one, what each file's findings are.
class TBaselineRun {
 public:
  // accepted: the baseline read, if any; recording: whether the findings are
  // kept to write a baseline; nameOf: the name each entry's FILE is matched
  // by (unset: as written).
  TBaselineRun(std::optional<TBaseline> accepted, bool recording,
               const TBaselineFileName& nameOf = nullptr);

  // name: as the entries' FILE turn into by nameOf; the findings recorded
  // from here on are of this file, written as recordedName (none: name).
  void StartFile(const std::string& name, const std::string& recordedName = {});
  // Whether a finding of the current file matches an entry that no finding
  // before it matched; kept when recording.
  bool Accepts(TFindingKind kind, const TBaselineKey& key, std::optional<std::uint32_t> lineHash);
  // The current file's entries that no finding matched, in file order.
  std::vector<TBaselineEntry> Unmatched() const;

  // The names of the files that entries are for and that no StartFile named.
  std::vector<std::string> FilesNotStarted() const;

  // The findings kept.
  const std::vector<TBaselineFinding>& Recorded() const { return Kept; }

 private:
  // Entries alike: the same file, kind, key and hash. What they have alike
  // is held as small numbers: compared without reaching for the texts.
  struct TGroup {
    std::uint64_t Hash = 0;
    std::uint32_t Key = 0;
    std::uint32_t LineHash = 0;
    bool HasLineHash = false;
    TFindingKind Kind = TFindingKind::Note;
    std::uint32_t File = 0;
    // Where its entries' lines stand in GroupLines, how many, and how many
    // no finding of the current file has matched yet.
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
    std::uint32_t Left = 0;
  };
  // Open addressing: a group's index + 1 (0 for an empty slot), and the high
  // half of its hash, so that most slots that do not match are passed over
  // without looking at the group.
  struct TSlot {
    std::uint32_t Group = 0;
    std::uint32_t HashHigh = 0;
  };
  struct TKeyHasher {
    std::size_t operator()(const TBaselineKey& key) const {
      return std::hash<std::string_view>()(key.Text) ^ key.WholeHash.value_or(0);
    }
  };

  static std::uint64_t HashOf(std::uint32_t file, TFindingKind kind, const TBaselineKey& key,
                              const std::optional<std::uint32_t>& lineHash);
  // The group alike, or -1.
  std::int64_t Find(std::uint64_t hash, std::uint32_t file, TFindingKind kind,
                    const TBaselineKey& key, const std::optional<std::uint32_t>& lineHash) const;
  // Whether a group may have the hash: most findings of a file with a small
  // baseline have none, and are told so here, in a table that stays in the
  // processor's cache.
  bool MayHave(std::uint64_t hash) const {
    const std::uint64_t bit = (hash >> 7) & BloomMask;
    const std::uint64_t other = (hash >> 37) & BloomMask;
    return (Bloom[bit >> 6] >> (bit & 63) & 1) != 0 && (Bloom[other >> 6] >> (other & 63) & 1) != 0;
  }

  // The files' names and the keys' texts of the entries, each once.
  TTextStore Texts;
  std::unordered_map<std::string_view, std::uint32_t> FileIds;
  std::unordered_map<TBaselineKey, std::uint32_t, TKeyHasher> KeyIds;
  std::vector<std::uint64_t> Bloom;
  std::uint64_t BloomMask = 0;
  std::vector<TBaselineKey> KeyOfId;
  std::vector<TGroup> Groups;
  // The entries' lines in the baseline, group after group.
  std::vector<std::int64_t> GroupLines;
  std::vector<TSlot> Slots;
  std::vector<std::vector<std::uint32_t>> GroupsOfFile;
  // By file: whether StartFile named it.
  std::vector<bool> Started;
  std::optional<std::uint32_t> CurrentFile;
  std::string CurrentPath;
  std::string RecordedPath;
  bool Recording;
  std::vector<TBaselineFinding> Kept;
};

}  // namespace kestrine
