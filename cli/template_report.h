#pragma once

#include <ostream>

#include "lint_check.h"
#include "reference_texts.h"

namespace kestrine {

// What a file lacks, as lines to append to it: for each missing key in the key
// list's order, "KEY=" and the reference translation's text for it (nothing
// without one), each line ended by CR LF, in UTF-8. When the file's last bytes
// are not ended by a carriage return, a CR LF comes first, so that the first
// key does not join that unfinished line.
class TTemplateReport : public TLintSink {
 public:
  TTemplateReport(std::ostream& out, const TReferenceTexts* texts) : Out(out), Texts(texts) {}

  void OnLine(std::int64_t, std::string_view, const TLineVerdict&, const TItems&) override {}
  void OnFinding(const TFindingView&) override {}
  void OnEnd(const TItems& items, const TLintSummary& summary) override;

 private:
  std::ostream& Out;
  const TReferenceTexts* Texts;
};

}  // namespace kestrine
