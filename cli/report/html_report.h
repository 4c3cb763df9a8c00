// One self-contained HTML page for every checked file: no script, no
// network. First a table, a row per file with a bar of the keys it gives
// ("N of 373") and its counts per kind (accepted apart); then, per file, its
// findings with their lines, stale and accepted ones marked. Every text from
// a file is escaped. The rows and the findings wait in memory while they are
// small and in a temporary file beyond that: the page is written at the end
// of the run, in memory that does not grow with the files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "io/output_buffer.h"
#include "io/spill_sink.h"
#include "report/report.h"

namespace kestrine {

class THtmlReport : public TReport {
 public:
  THtmlReport(TOutputBuffer& out, const TReportSettings& settings);

  void StartFile(const TLintInput& input) override;
  void OnFinding(const TFindingView& finding) override;
  void OnEnd(const TItems& items, const TLintSummary& summary) override;
  void FileNotRead(const TLintInput& input, const std::string& message) override;
  void EndRun(int exitStatus) override;

 private:
  void StartSection();

  TOutputBuffer& Out;
  const TReportSettings& Settings;
  TSpillSink RowSpill;
  TOutputBuffer Rows{RowSpill};
  TSpillSink SectionSpill;
  TOutputBuffer Sections{SectionSpill};
  std::int64_t FileNumber = 0;
  std::string ShownPath;  // escaped
  bool SectionStarted = false;
};

// Text as HTML shows it: "&", "<", ">", quotes escaped; control characters
// as their symbols, as the text report shows them; bytes that are not UTF-8
// as U+FFFD.
void AppendHtml(TOutputBuffer& out, std::string_view text);

}  // namespace kestrine
