#pragma once

#include <array>
#include <iterator>
#include <string>

#include "lint_check.h"
#include "lint_options.h"
#include "output_buffer.h"

namespace kestrine {

struct TTextStyle {
  bool Colour = false;
  bool Quiet = false;
  TFailOn FailOn;
  // The reference translation the texts were held against, if any.
  const TReferenceTexts* Texts = nullptr;
};

// Findings as compilers print them, "PATH:LINE: kind: message", written as
// they are found, then one summary line. Quiet: only what fails.
class TTextReport : public TLintSink {
 public:
  TTextReport(TOutputBuffer& out, const TTextStyle& style, const std::string& path,
              const TReferenceList& reference);

  void OnFinding(const TFindingView& finding) override;
  void OnEnd(const TItems& items, const TLintSummary& summary) override;

 private:
  TOutputBuffer& Out;
  const TTextStyle& Style;
  std::string ShownPath;
  const TReferenceList& Reference;
  // What stands before a finding's line number, and between it and the
  // message, for each kind: made once, with the colours.
  std::string FindingHead;
  std::array<std::string, std::size(AllFindingKinds)> KindParts;
  std::string ShownMessage;  // used again for every finding that needs it
};

// Only the summary line of each file: its counts and how many keys it gives.
// Quiet: only for a file that fails.
class TSummaryReport : public TTextReport {
 public:
  using TTextReport::TTextReport;
  bool WantsFindings() const override { return false; }
  void OnFinding(const TFindingView&) override {}
};

}  // namespace kestrine
