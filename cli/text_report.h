#pragma once

#include <ostream>
#include <string>

#include "lint_check.h"
#include "lint_options.h"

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
  TTextReport(std::ostream& out, const TTextStyle& style, std::string path,
              const TReferenceList& reference)
      : Out(out), Style(style), Path(std::move(path)), Reference(reference) {}

  void OnLine(std::int64_t, std::string_view, const TLineVerdict&, const TItems&) override {}
  void OnFinding(const TFinding& finding) override;
  void OnEnd(const TItems& items, const TLintSummary& summary) override;

 private:
  std::ostream& Out;
  const TTextStyle& Style;
  std::string Path;
  const TReferenceList& Reference;
};

}  // namespace kestrine
