#pragma once

#include <memory>
#include <string>
#include <vector>

#include "io/output_buffer.h"
#include "report/finding_words.h"
#include "report/json_writer.h"
#include "report/report.h"

namespace kestrine {

// A SARIF 2.1.0 log, the format code-scanning services read, written as the
// findings come: one run of kestrine-lint with one rule per finding kind, one
// result per finding (the file's URI and the line, when it has one), and the
// invocation at the end, with a notification for each file that could not be
// read. A result's level follows --fail-on: "error" for the kinds that fail,
// "note" for notes and untranslated texts, "warning" for the rest. Every text
// is valid UTF-8, whatever the bytes of a path.
class TSarifReport : public TReport {
 public:
  TSarifReport(TOutputBuffer& out, const TReportSettings& settings);

  void StartRun() override;
  void StartFile(const TLintInput& input) override;
  void OnFinding(const TFindingView& finding) override;
  void OnEnd(const TItems&, const TLintSummary&) override {}
  // Named in the invocation's notifications, with the error's text.
  void FileNotRead(const TLintInput& input, const std::string& message) override;
  // Closes the log.
  void EndRun(int exitStatus) override;

 private:
  void WriteArtifactLocation(const TLintInput& input, const std::string& uri);
  void WriteMessage(const TPartedText& text);

  TOutputBuffer& Out;
  const TReportSettings& Settings;
  TJsonOutput Stream;
  TJsonWriter Writer;
  TLintInput Input;      // the file being read
  std::string InputUri;  // its URI, made once for all its results
  TFindingWords Words{TWordsStyle::Exact};
  std::string Reason;
  struct TNotRead {
    TLintInput Input;
    std::string Message;
  };
  std::vector<TNotRead> NotRead;
};

}  // namespace kestrine
