#pragma once

#include <memory>
#include <string>
#include <vector>

#include "input_blocks.h"
#include "json_writer.h"
#include "lint_check.h"
#include "lint_options.h"
#include "output_buffer.h"

namespace kestrine {

// A SARIF 2.1.0 log, the format code-scanning services read, written as the
// findings come: one run of kestrine-lint with one rule per finding kind, one
// result per finding (the file's URI and the line, when it has one), and the
// invocation at the end, with a notification for each file that could not be
// read. A result's level follows --fail-on: "error" for the kinds that fail,
// "note" for notes and untranslated texts, "warning" for the rest. Quiet: only
// results that fail. Every text is valid UTF-8, whatever the bytes of a path.
class TSarifReport {
 public:
  TSarifReport(TOutputBuffer& out, bool quiet, const TFailOn& failOn);
  ~TSarifReport();
  TSarifReport(const TSarifReport&) = delete;
  TSarifReport& operator=(const TSarifReport&) = delete;

  // The report for one file, until the next call.
  TLintSink& FileReport(const TLintInput& input);

  // A file that could not be read, with the error's text.
  void FileNotRead(const TLintInput& input, const std::string& message);

  // Closes the log; call once, after the last file.
  void Finish(int exitStatus);

 private:
  class TFileReport;
  void WriteArtifactLocation(const TLintInput& input);
  void WriteMessage(std::string_view bytes);

  TOutputBuffer& Out;
  TJsonOutput Stream;
  TJsonWriter Writer;
  std::unique_ptr<TFileReport> File;
  bool Quiet;
  TFailOn FailOn;
  struct TNotRead {
    TLintInput Input;
    std::string Message;
  };
  std::vector<TNotRead> NotRead;
};

}  // namespace kestrine
