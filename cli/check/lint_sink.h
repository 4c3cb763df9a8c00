// What a report is told about one file as the check reads it: all that reports
// see of the check.
#pragma once

#include <cstdint>
#include <string_view>

#include "check/finding.h"
#include "check/long_text.h"
#include "items.h"
#include "line_sorting.h"

namespace kestrine {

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
  // Every line read, as the window shows it (its narrow text back in UTF-8),
  // and where it was sorted. A line too long to hold is handed over a part at
  // a time.
  virtual void OnLine(std::int64_t /*lineIndex*/, const TPartedText& /*utf8*/,
                      const TLineVerdict& /*verdict*/, const TItems& /*items*/) {}
  virtual void OnFinding(const TFindingView& finding) = 0;
  // After the last line and finding; items tell which names no line gave.
  virtual void OnEnd(const TItems& items, const TLintSummary& summary) = 0;
};

}  // namespace kestrine
