#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "check/finding_kinds.h"
#include "io/output_buffer.h"
#include "report/report.h"

namespace kestrine {

// One JSON document for all files, each file's entry on a line of its own:
//   {"files": [{"findings": [{"column", "key", "kind", "line", "message"}],
//   "panes": {"conformed", "duplicate", "ignored", "missing", "source"},
//   "path", "summary": {..., "texts": null or {"reference", "empty",
//   "placeholders", "edges", "untranslated"}}}]}
// An entry is written as its file is read: the findings as they are found,
// the panes, which come after them, wait in memory while they are small and in
// a temporary file beyond that. A file that cannot be read ends its entry with
// "error", the reason: one that cannot be opened has no findings, "panes":
// null and "summary": null; one whose reading fails midway has what was read,
// and "summary": null.
// Every text in the document is valid UTF-8, whatever the bytes of the files
// or paths.
// With reference texts, the summary counts the text findings under "texts".
class TJsonReport : public TReport {
 public:
  TJsonReport(TOutputBuffer& out, const TReportSettings& settings);
  ~TJsonReport() override;
  TJsonReport(const TJsonReport&) = delete;
  TJsonReport& operator=(const TJsonReport&) = delete;

  bool WantsLines() const override { return true; }
  void StartFile(const TLintInput& input) override;
  void OnLine(std::int64_t lineIndex, const TPartedText& utf8, const TLineVerdict& verdict,
              const TItems& items) override;
  void OnFinding(const TFindingView& finding) override;
  void OnEnd(const TItems& items, const TLintSummary& summary) override;
  // Closes the entry of the file with the reason.
  void FileNotRead(const TLintInput& input, const std::string& message) override;
  // Closes the document.
  void EndRun(int exitStatus) override;

 private:
  class TFileReport;
  void StartEntry();

  TOutputBuffer& Out;
  const TReportSettings& Settings;
  bool AnyEntry = false;
  // Each kind's word, by the kind's value.
  std::array<std::string_view, kFindingKindCount> KindNames;
  std::unique_ptr<TFileReport> File;
};

}  // namespace kestrine
