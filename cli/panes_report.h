#pragma once

#include <memory>

#include "output_buffer.h"
#include "pane_rows_report.h"
#include "spill_sink.h"

namespace kestrine {

// The panes as the window shows them: for each pane, in the window's order,
// "== " and its caption, then its lines. Nothing else. The source lines go out
// as they are read; the conformed, ignored and duplicate lines wait, in memory
// while they are few and in a temporary file beyond that.
class TPanesReport : public TPaneRowsReport {
 public:
  explicit TPanesReport(TOutputBuffer& out);
  void OnFinding(const TFindingView&) override {}

 protected:
  void OnRow(TPaneKind pane, std::string_view utf8) override;
  void OnPanesEnd(const TLintSummary& summary) override;

 private:
  // A pane whose rows wait until the panes before it are written.
  struct TWaitingPane {
    TSpillSink Spill;
    TOutputBuffer Rows{Spill};
  };

  void Caption(const char* caption);
  void StartSource();

  TOutputBuffer& Out;
  bool SourceStarted = false;
  TWaitingPane Conform, Ignore, Duplicate;
  std::string Missing;
};

}  // namespace kestrine
