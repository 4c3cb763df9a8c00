#pragma once

#include <string>
#include <string_view>

#include "io/output_buffer.h"
#include "report/finding_words.h"
#include "report/report.h"

namespace kestrine {

// GitHub Actions workflow commands, one per finding as it is found:
//   ::error file=PATH,line=LINE,col=COLUMN,title=TITLE::MESSAGE
// ::error for the --fail-on kinds, ::notice for notes, ::warning for the rest.
// Findings a baseline accepted are left out, or shown as notices.
// Texts are kept exact, escaped as the runner reads them back. No summary:
// every line the runner sees starting with "::" is a command, and a path may
// start so.
class TGithubReport : public TReport {
 public:
  TGithubReport(TOutputBuffer& out, const TReportSettings& settings)
      : Out(out), FailOn(settings.FailOn), ShowAccepted(settings.ShowAccepted) {}

  void StartFile(const TLintInput& input) override;
  void OnFinding(const TFindingView& finding) override;
  void OnEnd(const TItems&, const TLintSummary&) override {}

 private:
  TOutputBuffer& Out;
  TFailOn FailOn;
  bool ShowAccepted;
  std::string Mark;
  // The file property of the file's commands, "file=PATH,"; none for
  // standard input.
  std::string FileProperty;
  std::string Line;  // used again for every command
  TFindingWords Words{TWordsStyle::Exact};
};

// A command's message: "%", CR and LF as %25, %0D and %0A.
void AppendCommandData(std::string& out, std::string_view text);

// A command's property value: as the message, and ":" and "," as %3A and %2C.
void AppendCommandProperty(std::string& out, std::string_view text);

}  // namespace kestrine
