#pragma once

#include "io/output_buffer.h"
#include "report/report.h"

namespace kestrine {

// What a file lacks, as lines to append to it: for each missing key in the key
// list's order, "KEY=" and the reference translation's text for it (nothing
// without one), each line ended by CR LF, in UTF-8. When the file's last bytes
// are not ended by a carriage return, a CR LF comes first, so that the first
// key does not join that unfinished line; the key that line then gives is not
// offered again.
class TTemplateReport : public TReport {
 public:
  TTemplateReport(TOutputBuffer& out, const TReportSettings& settings)
      : Out(out), Texts(settings.Texts) {}

  bool WantsFindings() const override { return false; }
  void StartFile(const TLintInput&) override {}
  void OnFinding(const TFindingView&) override {}
  void OnEnd(const TItems& items, const TLintSummary& summary) override;

 private:
  TOutputBuffer& Out;
  const TReferenceTexts* Texts;
};

}  // namespace kestrine
