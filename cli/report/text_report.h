#pragma once

#include <array>
#include <string>

#include "check/finding_kinds.h"
#include "io/output_buffer.h"
#include "report/finding_words.h"
#include "report/report.h"

namespace kestrine {

// Which files' summary lines a text report writes.
enum class TSummaryLines { Every, OnlyFailing, None };

// Findings as compilers print them, "PATH:LINE: kind: message", written as
// they are found, then one summary line per file.
class TTextReport : public TReport {
 public:
  TTextReport(TOutputBuffer& out, const TReportSettings& settings);

  void StartFile(const TLintInput& input) override;
  void OnFinding(const TFindingView& finding) override;
  void OnEnd(const TItems& items, const TLintSummary& summary) override;

 protected:
  TTextReport(TOutputBuffer& out, const TReportSettings& settings, TSummaryLines summaryLines);

 private:
  // ":LINE" of a finding that has a line, in room.
  static std::string_view LineText(const TFindingView& finding, char (&room)[24]);

  TOutputBuffer& Out;
  const TReportSettings& Settings;
  TSummaryLines SummaryLines;
  std::string ShownPath;
  // What stands before a finding's line number, and between it and the
  // message, for each kind: made once, with the colours.
  std::string FindingHead;
  std::array<std::string, kFindingKindCount> KindParts;
  TFindingWords Words{TWordsStyle::Shown};
  std::string Mark;
};

// Only the summary line of each file: its counts and how many keys it gives.
class TSummaryReport : public TTextReport {
 public:
  TSummaryReport(TOutputBuffer& out, const TReportSettings& settings);
  bool WantsFindings() const override { return false; }
  void OnFinding(const TFindingView&) override {}
};

}  // namespace kestrine
