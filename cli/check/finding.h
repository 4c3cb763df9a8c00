// What the check hands its sink for each finding: the finding's row, where it
// is, its arguments and the edit that mends it. No words: a report makes them
// from the row (FindingWords) where it shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "check/finding_kinds.h"
#include "check/finding_rows.h"

namespace kestrine {

// The most bytes of a key or a text that a finding quotes: a longer one is
// quoted by its start, with its whole length. Names and nearly every text are
// far shorter.
inline constexpr std::size_t kQuotedBytes = std::size_t{64} << 10;

// A text a finding quotes, in UTF-8, borrowed: whole, or cut at a character
// and then its start.
struct TQuoted {
  std::string_view Text;
  bool Cut = false;
  // The whole text's length in bytes, when it is cut and its length known.
  std::int64_t WholeLength = 0;

  bool Empty() const { return Text.empty() && !Cut; }
};

// Bytes [From, To) of the file as the check read it.
struct TByteSpan {
  std::int64_t From = 0;
  std::int64_t To = 0;
};

// The fix a finding carries: bytes of the file replaced by new ones.
struct TFindingEdit {
  TByteSpan Replaced;
  std::string_view Bytes;
  // How many of Bytes first end the file's last line, which lacked its end:
  // they stay when a note's fix stands in for this one.
  std::size_t LineEndFirst = 0;
};

// How wide a text is on the device and how wide it may be, in cells.
struct TTextWidth {
  std::int64_t Cells = 0;
  std::int64_t Budget = 0;
};

// A row's arguments; each row reads those its template names.
struct TFindingArgs {
  std::optional<TQuoted> Key;
  TQuoted Text, Reference, Was;
  // A baseline entry's key, as far as the baseline keeps it.
  TQuoted EntryKey;
  // What the texts show that a message describes (their placeholders, their
  // blanks), or how a look-alike differs from its name.
  TQuoted Detail, ReferenceDetail;
  // The name a look-alike resembles; for a baseline's entry, its kind.
  std::string_view Name;
  std::int64_t FirstLine = 0;
  std::int64_t BaselineLine = 0;
  std::int64_t Column = 0;
  std::int64_t OtherColumn = 0;
  // How many more problems of the same sort the line has.
  std::int64_t More = 0;
  // A count: bytes swallowed or left unread.
  std::int64_t Count = 0;
  std::int64_t CrLf = 0, CrAlone = 0, LfAlone = 0;
  int Byte = 0;
  char32_t CodePoint = 0;
  // A character as the window shows it; none: it shows nothing.
  std::optional<std::string_view> Shown;
  // A text's width and its budget, in cells, for a finding that measures
  // one; with the project file's row that sets the budget, and the file.
  std::optional<TTextWidth> Width;
  std::string_view Pattern, ProjectFile;
  std::int64_t BudgetLine = 0;
};

struct TFindingView {
  TFindingId Id = TFindingId::NoLongerFound;
  TFindingKind Kind = TFindingKind::Note;  // the row's
  // The line as the window numbers it (from 1), when the finding has one.
  std::optional<std::int64_t> Line;
  // The byte within the file's line (from 1), where it helps.
  std::optional<std::int64_t> Column;
  TFindingArgs Args;
  // Where the line's key and text lie in the file, for a finding on a key
  // line; To is -1 when it is not known (a key too long to hold).
  std::optional<TByteSpan> KeyBytes, TextBytes;
  // For a text too wide: its part past the budget, from the first character
  // that does not fit, when the line's bytes are at hand.
  std::optional<TByteSpan> OverBytes;
  std::optional<TFindingEdit> Edit;
  // With a baseline: the hash of the bytes of the line the finding is on,
  // when that is the line being read; whether an entry accepted it; and
  // whether it stands for an entry that no finding matched any more.
  std::optional<std::uint32_t> LineHash;
  bool Accepted = false;
  bool Absent = false;
  // Whether an ignore comment above its line silenced it, and the reason
  // that comment gives (empty when it gives none).
  bool Suppressed = false;
  TQuoted SuppressedBecause;
  // For a finding on a key line, when places are wanted: the ignore comment
  // that would silence it, written above the line.
  std::optional<TFindingEdit> IgnoreEdit;

  TFindingView() = default;
  TFindingView(TFindingId id, std::optional<std::int64_t> line,
               std::optional<std::int64_t> column = std::nullopt)
      : Id(id), Kind(FindingRow(id).Kind), Line(line), Column(column) {}

  const TFindingRow& Row() const { return FindingRow(Id); }
  // Accepted by a baseline or silenced by an ignore comment: it never fails,
  // and text and github leave it out unless asked to show it.
  bool SetAside() const { return Accepted || Suppressed; }
  // For a duplicate: the line that first gave its key.
  std::optional<std::int64_t> FirstLine() const {
    if (Args.FirstLine == 0) return std::nullopt;
    return Args.FirstLine;
  }
};

}  // namespace kestrine
