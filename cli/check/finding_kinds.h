// The kinds of finding, one row each: everything the option parser, the check
// and the reports know of a kind. Adding a kind is adding its row here (and
// its value to TFindingKind) and its check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "check/finding.h"

namespace kestrine {

enum class TFindingLevel { Error, Warning, Note };

// Which reference texts a kind holds a file's texts against: none, the
// reference translation (--texts-from), or that and the reference as it was
// (--texts-was). A report counts a kind only when its texts are given.
enum class TTextsHeld { None, Now, NowAndBefore };

struct TFindingKindRow {
  TFindingKind Kind;
  // As --fail-on, the JSON report and SARIF spell it.
  std::string_view Name;
  // What the kind means, in a few words ("Key given again").
  std::string_view Title;
  // How it is reported where it does not fail: a kind that fails is an error.
  // A note tells, and does not warn: a text left as the reference's is one,
  // since names and numbers stay the same.
  TFindingLevel Level;
  // The text report's colour for it on a terminal.
  std::string_view Colour;
  bool FailsByDefault;
  // Where a file's summary counts it; none for a kind that never fails (a
  // note), which --fail-on cannot name.
  std::int64_t TLintSummary::*Counter;
  TTextsHeld Texts;
};

namespace detail {
constexpr std::string_view kRed = "\x1b[1;31m";
constexpr std::string_view kMagenta = "\x1b[1;35m";
constexpr std::string_view kYellow = "\x1b[1;33m";
constexpr std::string_view kCyan = "\x1b[1;36m";
}  // namespace detail

// In the order of TFindingKind, which is the order of SARIF's rules.
inline constexpr TFindingKindRow FindingKinds[] = {
    {TFindingKind::Ignored, "ignored", "Key not in the key list", TFindingLevel::Warning,
     detail::kMagenta, true, &TLintSummary::Ignored, TTextsHeld::None},
    {TFindingKind::Duplicate, "duplicate", "Key given again", TFindingLevel::Warning,
     detail::kYellow, true, &TLintSummary::Duplicate, TTextsHeld::None},
    {TFindingKind::Missing, "missing", "Key missing", TFindingLevel::Warning, detail::kRed, true,
     &TLintSummary::Missing, TTextsHeld::None},
    {TFindingKind::Note, "note", "Note", TFindingLevel::Note, detail::kCyan, false, nullptr,
     TTextsHeld::None},
    {TFindingKind::Empty, "empty", "Empty text", TFindingLevel::Warning, detail::kYellow, false,
     &TLintSummary::Empty, TTextsHeld::Now},
    {TFindingKind::Placeholders, "placeholders", "Placeholders differ from the reference",
     TFindingLevel::Warning, detail::kYellow, false, &TLintSummary::Placeholders, TTextsHeld::Now},
    {TFindingKind::Edges, "edges", "Blanks at the edges differ from the reference",
     TFindingLevel::Warning, detail::kYellow, false, &TLintSummary::Edges, TTextsHeld::Now},
    {TFindingKind::Untranslated, "untranslated", "Text left as the reference's",
     TFindingLevel::Note, detail::kCyan, false, &TLintSummary::Untranslated, TTextsHeld::Now},
    {TFindingKind::Stale, "stale", "Reference text changed since the translation's last update",
     TFindingLevel::Warning, detail::kYellow, false, &TLintSummary::Stale,
     TTextsHeld::NowAndBefore},
};

inline constexpr std::size_t kFindingKindCount = std::size(FindingKinds);
static_assert(kFindingKindCount == kKindCount, "a row for every kind");

constexpr bool RowsFollowTheKinds() {
  for (std::size_t i = 0; i < kFindingKindCount; ++i) {
    if (static_cast<std::size_t>(FindingKinds[i].Kind) != i) return false;
  }
  return true;
}
static_assert(RowsFollowTheKinds(), "a kind's row stands at the kind's value");

constexpr std::size_t KindIndex(TFindingKind kind) {
  return static_cast<std::size_t>(kind);
}

constexpr const TFindingKindRow& KindRow(TFindingKind kind) {
  return FindingKinds[KindIndex(kind)];
}

// The kind that name spells, if any.
constexpr std::optional<TFindingKind> FindingKindNamed(std::string_view name) {
  for (const TFindingKindRow& row : FindingKinds) {
    if (row.Name == name) return row.Kind;
  }
  return std::nullopt;
}

}  // namespace kestrine
