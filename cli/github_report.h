#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "lint_check.h"
#include "lint_options.h"

namespace kestrine {

// GitHub Actions workflow commands, one per finding as it is found:
//   ::error file=PATH,line=LINE,col=COLUMN,title=TITLE::MESSAGE
// ::error for the --fail-on kinds, ::notice for notes, ::warning for the rest.
// Texts are kept exact, escaped as the runner reads them back. Quiet: only
// what fails. No summary: every line the runner sees starting with "::" is a
// command, and a path may start so.
class TGithubReport : public TLintSink {
 public:
  TGithubReport(std::ostream& out, std::string path, bool isStandardInput, bool quiet,
                const TFailOn& failOn)
      : Out(out), Path(std::move(path)), HasFile(!isStandardInput), Quiet(quiet), FailOn(failOn) {}

  void OnLine(std::int64_t, std::string_view, const TLineVerdict&, const TItems&) override {}
  void OnFinding(const TFindingView& finding) override;
  void OnEnd(const TItems&, const TLintSummary&) override {}

 private:
  std::ostream& Out;
  std::string Path;
  bool HasFile;
  bool Quiet;
  const TFailOn& FailOn;
  std::string Line;
};

// A command's message: "%", CR and LF as %25, %0D and %0A.
void AppendCommandData(std::string& out, std::string_view text);

// A command's property value: as the message, and ":" and "," as %3A and %2C.
void AppendCommandProperty(std::string& out, std::string_view text);

}  // namespace kestrine
