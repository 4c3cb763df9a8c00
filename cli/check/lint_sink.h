// What a report is told about one file as the check reads it: all that reports
// see of the check.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "check/finding.h"
#include "check/long_text.h"
#include "items.h"
#include "line_sorting.h"

namespace kestrine {

// What the check read of one line: where it lies in the file, the key it
// read there (control bytes dropped, as the window reads it) and where the
// window sorted it.
struct TLineRead {
  std::int64_t Number = 0;  // from 1
  // Its bytes, up to its carriage return: a line that follows a CR LF begins
  // with that line feed.
  TByteSpan Bytes;
  // Whether the byte after its carriage return is a line feed.
  bool LineFeedAfter = false;
  TLineVerdict::TKind Verdict = TLineVerdict::NoKey;
  // A comment or a blank line: a remark on the key line below it.
  bool CommentOrBlank = false;
  // In UTF-8, as narrow text shows it; none for a comment or a line without
  // "=".
  std::optional<TQuoted> Key;
  // Where the key and the text after its "=" lie; To is -1 when the key is
  // too long to find its end.
  std::optional<TByteSpan> KeyBytes, TextBytes;
  // For a duplicate: the line that first gave the key.
  std::int64_t FirstLine = 0;
  // For a conformed key with a width budget: its text's width and the budget.
  std::optional<TTextWidth> Width;
};

// What a report is told about one file, in file order.
class TLintSink {
 public:
  virtual ~TLintSink() = default;
  // Whether the report shows the lines themselves: only then is every line
  // handed to OnLine as the window shows it. The others are told only what
  // each line's key is.
  virtual bool WantsLines() const { return false; }
  // Whether the report lists findings: a report that only counts them, or
  // shows only the lines, is not handed any, and what the findings' messages
  // and the notes would cost is saved.
  virtual bool WantsFindings() const { return true; }
  // Whether the report wants to know where each line, key and text lies in
  // the file (OnLineRead), and the edits that mend the findings: what an
  // editor and --fix work with.
  virtual bool WantsPlaces() const { return false; }
  // Every line read, as the window shows it (its narrow text back in UTF-8),
  // and where it was sorted. A line too long to hold is handed over a part at
  // a time.
  virtual void OnLine(std::int64_t /*lineIndex*/, const TPartedText& /*utf8*/,
                      const TLineVerdict& /*verdict*/, const TItems& /*items*/) {}
  // Each line, before the findings on it, when the report wants places.
  virtual void OnLineRead(const TLineRead& /*line*/) {}
  virtual void OnFinding(const TFindingView& finding) = 0;
  // After the last line and finding; items tell which names no line gave.
  virtual void OnEnd(const TItems& items, const TLintSummary& summary) = 0;
};

}  // namespace kestrine
