// A document's check as the editor uses it: what the check read of each line
// (where it lies, its key, its verdict) and its findings, those of the text
// report for the same bytes and settings in the same words, the accepted ones
// left out, with the keys the document lacks, which have no line, as one
// finding. Every place is an offset into the document's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "check/finding_kinds.h"
#include "check/finding_rows.h"
#include "check/text_store.h"
#include "line_sorting.h"
#include "setup/run_setup.h"

namespace kestrine {

// Bytes [From, To) of the document.
struct TTextSpan {
  std::size_t From = 0;
  std::size_t To = 0;
};

// An edit of the document: the span replaced by NewText.
struct TDocumentEdit {
  TTextSpan Replaced;
  std::string_view NewText;
};

// Its texts are held by the check it belongs to (UTF-8).
struct TDocumentFinding {
  TFindingId Id = TFindingId::NoLongerFound;
  TFindingKind Kind = TFindingKind::Note;
  TFindingLevel Level = TFindingLevel::Note;
  // The check's line (from 1); none: the start of the document.
  std::optional<std::int64_t> Line;
  std::string_view Message;
  // For a duplicate: the line that first gave the key.
  std::optional<std::int64_t> FirstLine;
  // The edit that mends it, and what an editor calls it.
  std::optional<TDocumentEdit> Fix;
  std::string_view FixTitle;
  // The ignore comment that silences it, inserted above its line.
  std::optional<TDocumentEdit> Ignore;
  // Where it is narrower than its line: a text's part past its width budget.
  std::optional<TTextSpan> Span;
};

struct TDocumentLine {
  // Up to its carriage return: a line after a CR LF begins with its line feed.
  TTextSpan Bytes;
  // Where the row it starts begins: past that line feed.
  std::size_t RowStart = 0;
  TLineVerdict::TKind Verdict = TLineVerdict::NoKey;
  // The key as the check read it (control bytes dropped), if the line gives
  // one, and where it and its text stand when that is known.
  std::optional<std::string_view> Key;
  std::optional<TTextSpan> KeyBytes, TextBytes;
  std::int64_t FirstLine = 0;
  // Its text's width and budget, in cells, when its key has a budget.
  std::optional<TTextWidth> Width;
};

// How many of the missing keys the one finding names before "and N more".
inline constexpr std::size_t kMissingKeysNamed = 5;

struct TDocumentCheck {
  // Thousands in a large document: held in blocks, never copied whole as
  // they grow.
  std::deque<TDocumentFinding> Findings;
  // Every line the check read, in order: line N is Lines[N - 1].
  std::vector<TDocumentLine> Lines;
  // The keys no line gives, in the key list's order (UTF-8).
  std::vector<std::string> MissingKeys;
  // What the findings' and lines' texts point into; it moves with them.
  TTextStore Texts;
  // Where the row begins that follows the last line's carriage return: the
  // bytes no line holds, which a finding on the line after the last is on.
  std::size_t AfterLastLine = 0;

  // The line that the offset stands in, if any.
  const TDocumentLine* LineAt(std::size_t offset) const;
  const TDocumentLine* LineNumbered(std::int64_t number) const {
    if (number < 1 || static_cast<std::size_t>(number) > Lines.size()) return nullptr;
    return &Lines[static_cast<std::size_t>(number - 1)];
  }
  // Where the row of the line numbered begins: past the last line, the row
  // after it; none past that.
  std::optional<std::size_t> RowStartOfLine(std::int64_t number) const {
    if (const TDocumentLine* line = LineNumbered(number)) return line->RowStart;
    if (number == static_cast<std::int64_t>(Lines.size()) + 1) return AfterLastLine;
    return std::nullopt;
  }
};

// path: where the document is, as baseline entries name it (none: unsaved).
TDocumentCheck CheckDocument(std::string_view text, const std::optional<std::string>& path,
                             TRunSetup& setup);

}  // namespace kestrine
