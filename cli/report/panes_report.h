#pragma once

#include <memory>
#include <string>

#include "io/output_buffer.h"
#include "io/spill_sink.h"
#include "report/pane_rows_report.h"
#include "report/report.h"

namespace kestrine {

// The panes as the window shows them: for each pane, in the window's order,
// "== " and its caption, then its lines. Nothing else. The source lines go out
// as they are read; the conformed, ignored and duplicate lines wait, in memory
// while they are few and in a temporary file beyond that.
class TPanesReport : public TReport {
 public:
  // Shows every line as it is: no setting changes the panes.
  TPanesReport(TOutputBuffer& out, const TReportSettings& settings);
  ~TPanesReport() override;
  TPanesReport(const TPanesReport&) = delete;
  TPanesReport& operator=(const TPanesReport&) = delete;

  bool WantsLines() const override { return true; }
  bool WantsFindings() const override { return false; }
  void StartFile(const TLintInput& input) override;
  void OnLine(std::int64_t lineIndex, const TPartedText& utf8, const TLineVerdict& verdict,
              const TItems& items) override;
  void OnFinding(const TFindingView&) override {}
  void OnEnd(const TItems& items, const TLintSummary& summary) override;

 private:
  class TFilePanes;

  TOutputBuffer& Out;
  std::unique_ptr<TFilePanes> File;
};

}  // namespace kestrine
