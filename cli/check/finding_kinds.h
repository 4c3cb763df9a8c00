// The kinds of finding, one row each: everything the option parser, the check
// and the reports know of a kind, and a file's counts of each. Adding a kind
// is adding its value and its row here, and its check.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrine {

// What a finding is about. Empty to untranslated hold a conformed key's text
// against the reference translation's text for the same key, and at most one
// of them applies to a key; stale holds the reference's text against what it
// was when the translation was last brought up to date.
enum class TFindingKind {
  Ignored,
  Duplicate,
  Missing,
  Note,
  Empty,
  Placeholders,
  Edges,
  Untranslated,
  Inconsistent,
  Stale,
  Width,
  UnusedIgnore
};

struct TLintSummary;

// A file's count of the kind, as its row reads it.
template <TFindingKind Kind>
std::int64_t CountOf(const TLintSummary& summary);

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
  // Reads its count from a file's summary; none for a kind that is not
  // counted and never fails (a note), which --fail-on cannot name.
  std::int64_t (*Counter)(const TLintSummary&);
  TTextsHeld Texts;
  // What --help and the man page say of it after its name, if anything.
  std::string_view Gloss;
  // Found by the hundred in a file and alike but for their keys: the page
  // for a team lists them by their keys alone.
  bool ListedByKey = false;
  // Found only where the project file gives width budgets: a report counts
  // it only then.
  bool NeedsBudgets = false;
  // Found only where a file has ignore comments: a file's counts tell it
  // only there.
  bool OfIgnoreComments = false;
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
     detail::kMagenta, true, &CountOf<TFindingKind::Ignored>, TTextsHeld::None, ""},
    {TFindingKind::Duplicate, "duplicate", "Key given again", TFindingLevel::Warning,
     detail::kYellow, true, &CountOf<TFindingKind::Duplicate>, TTextsHeld::None, ""},
    {TFindingKind::Missing, "missing", "Key missing", TFindingLevel::Warning, detail::kRed, true,
     &CountOf<TFindingKind::Missing>, TTextsHeld::None, "", true},
    {TFindingKind::Note, "note", "Note", TFindingLevel::Note, detail::kCyan, false, nullptr,
     TTextsHeld::None, ""},
    {TFindingKind::Empty, "empty", "Empty text", TFindingLevel::Warning, detail::kYellow, false,
     &CountOf<TFindingKind::Empty>, TTextsHeld::Now, "the text is empty, the reference's is not"},
    {TFindingKind::Placeholders, "placeholders", "Placeholders differ from the reference",
     TFindingLevel::Warning, detail::kYellow, false, &CountOf<TFindingKind::Placeholders>,
     TTextsHeld::Now, "printf conversions differ in number, order or type; %2$s may reorder"},
    {TFindingKind::Edges, "edges", "Blanks at the edges differ from the reference",
     TFindingLevel::Warning, detail::kYellow, false, &CountOf<TFindingKind::Edges>, TTextsHeld::Now,
     "leading or trailing blanks differ"},
    {TFindingKind::Untranslated, "untranslated", "Text left as the reference's",
     TFindingLevel::Note, detail::kCyan, false, &CountOf<TFindingKind::Untranslated>,
     TTextsHeld::Now, "the reference's text unchanged; a note", true},
    {TFindingKind::Inconsistent, "inconsistent", "One reference text translated two ways",
     TFindingLevel::Note, detail::kCyan, false, &CountOf<TFindingKind::Inconsistent>,
     TTextsHeld::Now,
     "a reference text the file translates another way on an earlier line; a note"},
    {TFindingKind::Stale, "stale", "Reference text changed since the translation's last update",
     TFindingLevel::Warning, detail::kYellow, false, &CountOf<TFindingKind::Stale>,
     TTextsHeld::NowAndBefore, "the reference's text changed since; a warning"},
    {TFindingKind::Width, "width", "Text wider than its budget", TFindingLevel::Warning,
     detail::kYellow, false, &CountOf<TFindingKind::Width>, TTextsHeld::None,
     "a conformed key's text takes more cells of the device than its budget; a warning",
     /*ListedByKey=*/false, /*NeedsBudgets=*/true},
    {TFindingKind::UnusedIgnore, "unused-ignore", "Ignore comment that silences nothing",
     TFindingLevel::Warning, detail::kYellow, false, &CountOf<TFindingKind::UnusedIgnore>,
     TTextsHeld::None, "a \"; kestrine-lint: ignore\" comment that silences nothing",
     /*ListedByKey=*/false, /*NeedsBudgets=*/false, /*OfIgnoreComments=*/true},
};

inline constexpr std::size_t kFindingKindCount = std::size(FindingKinds);

// Some of the kinds, by KindIndex.
using TKindSet = std::bitset<kFindingKindCount>;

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

// The names of the kinds that hold those texts, in the table's order.
std::vector<std::string_view> KindNamesHolding(TTextsHeld texts);

// The kinds a file's report tells, as --help and the man page list them: the
// key kinds, then those held against the reference translation, then those
// held against the reference as it was too, each glossed after its name.
std::string KindsSentence();

struct TLintSummary {
  std::int64_t Lines = 0;
  std::int64_t Conformed = 0;
  // The findings of each kind with a counter, by KindIndex; notes are not
  // counted.
  std::int64_t Found[kFindingKindCount] = {};
  // Of the findings counted above, and of the notes, those that a baseline
  // accepted, by kind; they never fail.
  std::int64_t AcceptedOf[kFindingKindCount] = {};
  std::int64_t Accepted = 0;
  // The same for the findings that an ignore comment in the file silenced.
  std::int64_t SuppressedOf[kFindingKindCount] = {};
  std::int64_t Suppressed = 0;
  std::int64_t KeysTotal = 0;
  // The comments that kestrine-lint reads, whether they silence anything.
  std::int64_t IgnoreComments = 0;
  // Bytes after the last carriage return, which no line holds.
  std::int64_t UnreadBytes = 0;
  // Every byte of the file, read.
  std::int64_t Bytes = 0;
  // The entry of the missing key that those bytes would give once a carriage
  // return ends them; -1 when they would give none.
  std::int64_t UnfinishedLineGives = -1;
  // Whether they would give a key at all, and its entry, missing or not (-1:
  // no reference key).
  bool UnfinishedLineGivesKey = false;
  std::int64_t UnfinishedLineItem = -1;

  std::int64_t Count(TFindingKind kind) const { return Found[KindIndex(kind)]; }
  void Add(TFindingKind kind) { ++Found[KindIndex(kind)]; }
  std::int64_t KeysGiven() const { return KeysTotal - Count(TFindingKind::Missing); }
  // The findings of the kind that may fail the file: neither accepted nor
  // silenced.
  std::int64_t Standing(TFindingKind kind) const {
    const std::size_t index = KindIndex(kind);
    return Found[index] - AcceptedOf[index] - SuppressedOf[index];
  }
};

template <TFindingKind Kind>
std::int64_t CountOf(const TLintSummary& summary) {
  return summary.Count(Kind);
}

// Whether a file's counts tell the kind's count: every kind a file can have.
inline bool CountsTell(const TFindingKindRow& row, const TLintSummary& summary) {
  return !row.OfIgnoreComments || summary.IgnoreComments > 0;
}

}  // namespace kestrine
