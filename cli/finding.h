// What the lint reports about one language file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrine {

enum class TFindingKind { Ignored, Duplicate, Missing, Note };

// "ignored", "duplicate", "missing", "note": the word the output uses.
const char* FindingKindName(TFindingKind kind);

struct TFinding {
  TFindingKind Kind = TFindingKind::Note;
  // The line as the window numbers it (from 1), when the finding has one.
  std::optional<std::int64_t> Line;
  // The byte within the file's line (from 1), where it helps.
  std::optional<std::int64_t> Column;
  std::optional<std::string> Key;  // UTF-8
  std::string Message;             // UTF-8
};

struct TLintSummary {
  std::int64_t Lines = 0;
  std::int64_t Conformed = 0;
  std::int64_t Missing = 0;
  std::int64_t Ignored = 0;
  std::int64_t Duplicate = 0;
  std::int64_t KeysTotal = 0;

  std::int64_t KeysGiven() const { return KeysTotal - Missing; }
};

}  // namespace kestrine
