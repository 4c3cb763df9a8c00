// Everything the check can find, one row each: the kind it counts as, its
// name, its message with the arguments it takes, the finding it follows (a
// note's parent) and the fix it may carry. The check hands its sink a row and
// the row's arguments; the words are made from the row where they are shown.
// A new note is its row here and its detector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "check/finding_kinds.h"

namespace kestrine {

enum class TFindingId : std::uint8_t {
  // A key line's verdict, and a name no line gives.
  UnknownKey,
  RepeatedKey,
  MissingKey,
  // A conformed key's text held against the reference translation's.
  EmptyText,
  PlaceholdersDiffer,
  LeadingBlanksDiffer,
  TrailingBlanksDiffer,
  TextUnchanged,
  ReferenceChanged,
  InconsistentTranslation,
  // Notes on what the window passes over in silence: a line's bytes...
  ByteOrderMark,
  TabDropped,
  ControlByteDropped,
  StrayContinuationByte,
  FourByteSequence,
  BrokenFourByteSequence,
  NeverUtf8Byte,
  CutOffSequence,
  NotAContinuationByte,
  OverlongForm,
  EncodedSurrogate,
  NotInShiftJis,
  // ...the file's line ends...
  OnlyLineFeeds,
  NoCarriageReturn,
  MixedLineEnds,
  MixedLineEndsWithLineFeeds,
  UnreadBytes,
  // ...an unknown key that looks like a missing name...
  LookAlikeKey,
  // ...an ignore comment that silences nothing...
  IgnoreUnused,
  IgnoreAboveNoKeyLine,
  IgnoreAmongTooMany,
  IgnoreNamesNoKind,
  IgnoreUnknownKind,
  NotAnIgnoreComment,
  // ...and a baseline's entry that no finding matched.
  NoLongerFound,
  // A conformed key's text wider than the project file's budget for it.
  TextTooWide,
  TextWiderThanReference,
};

// The edit a finding may carry, and how an editor offers it.
enum class TFixKind : std::uint8_t {
  None,
  AppendMissingKey,  // the line --format=template writes for the name
  RenameKey,         // the key becomes the name it resembles
  RemoveLine,        // the line and its line end go
  MendText,          // the text takes the reference's blanks at its edges
};

// Which arguments a row's message takes, as they are written in its template:
//   {key} {text} {reference} {was} {detail} {reference-detail} {entry-key}
//                     quoted texts
//   {name}            the name a look-alike resembles; a kind, for the baseline
//   {first-line} {baseline-line} {column} {other-column} {more}  numbers
//   {byte} "0x80"   {code-point} "U+D800"   {character} "'é' (U+00E9)"
//   {cells} {budget} {budget-line}  a text's width and its budget, in cells,
//                     and the project file's line that sets the budget
//   {pattern} {project-file}  that line's key pattern, and the project file
//   {shown}           "'X'" as the window shows a character, or "nothing"
//   {count|one|many} {cr-lf|..|..} {cr|..|..} {lf|..|..}  "1 byte", "2 bytes"
// A part in [brackets] is written only when every argument in it is there: a
// number other than 0, a text that is not empty.
struct TFindingRow {
  TFindingId Id;
  TFindingKind Kind;
  // Its own name, as JSON and the editor may give it.
  std::string_view Name;
  std::string_view Template;
  // The finding it follows and speaks of, if any.
  std::optional<TFindingId> Parent;
  TFixKind Fix;
  // What an editor calls the fix ("{name}" as in the template).
  std::string_view FixTitle;
};

// clang-format off
inline constexpr TFindingRow FindingRows[] = {
    {TFindingId::UnknownKey, TFindingKind::Ignored, "unknown-key",
     "key '{key}' is not in the key list", std::nullopt, TFixKind::None, ""},
    {TFindingId::RepeatedKey, TFindingKind::Duplicate, "repeated-key",
     "key '{key}' again, first given on line {first-line}", std::nullopt, TFixKind::RemoveLine,
     "Remove this repeated line"},
    {TFindingId::MissingKey, TFindingKind::Missing, "missing-key",
     "key '{key}'", std::nullopt, TFixKind::AppendMissingKey, "Append the missing keys"},

    {TFindingId::EmptyText, TFindingKind::Empty, "empty-text",
     "key '{key}': the text is empty; the reference has '{reference}'", std::nullopt,
     TFixKind::None, ""},
    {TFindingId::PlaceholdersDiffer, TFindingKind::Placeholders, "placeholders-differ",
     "key '{key}': '{text}' has placeholders {detail} where the reference '{reference}' has "
     "{reference-detail}", std::nullopt, TFixKind::None, ""},
    {TFindingId::LeadingBlanksDiffer, TFindingKind::Edges, "leading-blanks-differ",
     "key '{key}': '{text}' starts with {detail} where the reference '{reference}' starts with "
     "{reference-detail}", std::nullopt, TFixKind::MendText,
     "Give the text the reference's blanks at its edges"},
    {TFindingId::TrailingBlanksDiffer, TFindingKind::Edges, "trailing-blanks-differ",
     "key '{key}': '{text}' ends with {detail} where the reference '{reference}' ends with "
     "{reference-detail}", std::nullopt, TFixKind::MendText,
     "Give the text the reference's blanks at its edges"},
    {TFindingId::TextUnchanged, TFindingKind::Untranslated, "text-unchanged",
     "key '{key}': '{text}' is the reference's text unchanged", std::nullopt, TFixKind::None, ""},
    {TFindingId::ReferenceChanged, TFindingKind::Stale, "reference-changed",
     "key '{key}': the reference changed from '{was}' to '{reference}'; the translation '{text}' "
     "may be out of date", std::nullopt, TFixKind::None, ""},
    {TFindingId::InconsistentTranslation, TFindingKind::Inconsistent, "inconsistent-translation",
     "key '{key}': '{text}' translates '{reference}', which line {first-line} translates as "
     "'{detail}'", std::nullopt, TFixKind::None, ""},

    {TFindingId::ByteOrderMark, TFindingKind::Note, "byte-order-mark",
     "the file starts with a byte-order mark, which stays at the front of line 1 as {shown}: "
     "that line is neither a comment nor a match for its key", std::nullopt, TFixKind::None, ""},
    {TFindingId::TabDropped, TFindingKind::Note, "tab-dropped",
     "tab at column {column} is dropped: the text on both sides joins[ (and {more} more on this "
     "line)]", std::nullopt, TFixKind::None, ""},
    {TFindingId::ControlByteDropped, TFindingKind::Note, "control-byte-dropped",
     "control byte {byte} at column {column} is dropped[ (and {more} more on this line)]",
     std::nullopt, TFixKind::None, ""},
    {TFindingId::StrayContinuationByte, TFindingKind::Note, "stray-continuation-byte",
     "stray continuation byte {byte} at column {column} shows as '?'[, and swallows the "
     "{count|byte|bytes} after it][ (and {more} more on this line)]", std::nullopt,
     TFixKind::None, ""},
    {TFindingId::FourByteSequence, TFindingKind::Note, "four-byte-sequence",
     "four-byte UTF-8 sequence for {character} at column {column} shows as one '?': the window "
     "reads no character past U+FFFF[ (and {more} more on this line)]", std::nullopt,
     TFixKind::None, ""},
    {TFindingId::BrokenFourByteSequence, TFindingKind::Note, "broken-four-byte-sequence",
     "broken four-byte UTF-8 sequence at column {column} shows as '?'[, and swallows the "
     "{count|byte|bytes} after it][ (and {more} more on this line)]", std::nullopt,
     TFixKind::None, ""},
    {TFindingId::NeverUtf8Byte, TFindingKind::Note, "never-utf-8-byte",
     "byte {byte} at column {column} is never UTF-8: it shows as '?'[, and swallows the "
     "{count|byte|bytes} after it][ (and {more} more on this line)]", std::nullopt,
     TFixKind::None, ""},
    {TFindingId::CutOffSequence, TFindingKind::Note, "cut-off-sequence",
     "cut-off UTF-8 sequence at column {column}: the line ends inside it, and it reads as "
     "{shown}[ (and {more} more on this line)]", std::nullopt, TFixKind::None, ""},
    {TFindingId::NotAContinuationByte, TFindingKind::Note, "not-a-continuation-byte",
     "byte {byte} at column {other-column} is not a continuation byte, yet the UTF-8 sequence at "
     "column {column} takes it in and reads as {shown}[ (and {more} more on this line)]",
     std::nullopt, TFixKind::None, ""},
    {TFindingId::OverlongForm, TFindingKind::Note, "overlong-form",
     "overlong UTF-8 form at column {column} reads as {shown}[ (and {more} more on this line)]",
     std::nullopt, TFixKind::None, ""},
    {TFindingId::EncodedSurrogate, TFindingKind::Note, "encoded-surrogate",
     "encoded surrogate {code-point} at column {column} is no character: it shows as {shown}[ "
     "(and {more} more on this line)]", std::nullopt, TFixKind::None, ""},
    {TFindingId::NotInShiftJis, TFindingKind::Note, "not-in-shift-jis",
     "{character} at column {column} is not in Shift-JIS: the window shows {shown}[ (and {more} "
     "more on this line)]", std::nullopt, TFixKind::None, ""},

    {TFindingId::OnlyLineFeeds, TFindingKind::Note, "only-line-feeds",
     "the lines end with a line feed alone, and only a carriage return ends a line: no line is "
     "read at all", std::nullopt, TFixKind::None, ""},
    {TFindingId::NoCarriageReturn, TFindingKind::Note, "no-carriage-return",
     "there is no carriage return, and only a carriage return ends a line: no line is read at "
     "all", std::nullopt, TFixKind::None, ""},
    {TFindingId::MixedLineEnds, TFindingKind::Note, "mixed-line-ends",
     "mixed line ends ({cr-lf|CR LF|CR LF}, {cr|CR alone|CR alone}, {lf|LF alone|LF alone})",
     std::nullopt, TFixKind::None, ""},
    {TFindingId::MixedLineEndsWithLineFeeds, TFindingKind::Note, "mixed-line-ends",
     "mixed line ends ({cr-lf|CR LF|CR LF}, {cr|CR alone|CR alone}, {lf|LF alone|LF alone}): a "
     "line feed alone ends no line, so the text after it joins its line", std::nullopt,
     TFixKind::None, ""},
    {TFindingId::UnreadBytes, TFindingKind::Note, "unread-bytes",
     "the last {count|byte is|bytes are} not read: they follow the last carriage return, and "
     "only a carriage return ends a line", std::nullopt, TFixKind::None, ""},

    {TFindingId::LookAlikeKey, TFindingKind::Note, "look-alike-key",
     "did you mean '{name}'? The unknown key '{key}' differs from it by {detail}",
     TFindingId::MissingKey, TFixKind::RenameKey, "Change the key to '{name}'"},

    {TFindingId::IgnoreUnused, TFindingKind::UnusedIgnore, "ignore-unused",
     "'{detail}' silences nothing: the key line below has no such finding", std::nullopt,
     TFixKind::RemoveLine, "Remove this ignore comment"},
    {TFindingId::IgnoreAboveNoKeyLine, TFindingKind::UnusedIgnore, "ignore-above-no-key-line",
     "'{detail}' silences nothing: no key line follows it (only comments and blank lines may "
     "stand between)", std::nullopt, TFixKind::RemoveLine, "Remove this ignore comment"},
    {TFindingId::IgnoreAmongTooMany, TFindingKind::UnusedIgnore, "ignore-among-too-many",
     "'{detail}' silences nothing: it is one of more than {count|ignore comment|ignore comments} "
     "above one key line", std::nullopt, TFixKind::RemoveLine, "Remove this ignore comment"},
    {TFindingId::IgnoreNamesNoKind, TFindingKind::UnusedIgnore, "ignore-names-no-kind",
     "'{detail}' names no kind, and silences nothing: write 'ignore KIND -- REASON', kinds apart "
     "by commas",
     std::nullopt, TFixKind::None, ""},
    {TFindingId::IgnoreUnknownKind, TFindingKind::UnusedIgnore, "ignore-unknown-kind",
     "'{name}' is no kind of finding, so '{detail}' silences nothing", std::nullopt,
     TFixKind::None, ""},
    {TFindingId::NotAnIgnoreComment, TFindingKind::UnusedIgnore, "not-an-ignore-comment",
     "'kestrine-lint: {detail}' is not read: the comment kestrine-lint reads is 'kestrine-lint: "
     "ignore KIND -- REASON', kinds apart by commas", std::nullopt, TFixKind::None, ""},

    {TFindingId::NoLongerFound, TFindingKind::Note, "no-longer-found",
     "no longer found: {name}[ key '{entry-key}'] (the baseline's line {baseline-line})", std::nullopt,
     TFixKind::None, ""},

    {TFindingId::TextTooWide, TFindingKind::Width, "text-too-wide",
     "text is {cells} cells wide; {key} allows {budget} (\"{pattern}\" = {budget}, {project-file} "
     "line {budget-line})", std::nullopt, TFixKind::None, ""},
    {TFindingId::TextWiderThanReference, TFindingKind::Width, "text-wider-than-reference",
     "text is {cells} cells wide; {key} allows {budget}, the reference's width (\"{pattern}\" = "
     "\"reference\", {project-file} line {budget-line})", std::nullopt, TFixKind::None, ""},
};
// clang-format on

inline constexpr std::size_t kFindingRowCount = std::size(FindingRows);

constexpr bool FindingRowsFollowTheIds() {
  for (std::size_t i = 0; i < kFindingRowCount; ++i) {
    if (static_cast<std::size_t>(FindingRows[i].Id) != i) return false;
  }
  return true;
}
static_assert(FindingRowsFollowTheIds(), "a finding's row stands at its id's value");

constexpr const TFindingRow& FindingRow(TFindingId id) {
  return FindingRows[static_cast<std::size_t>(id)];
}

}  // namespace kestrine
