// One self-contained HTML page for every checked file: no script, no
// network. At its top a table, a row per file with a bar of the keys it gives
// ("N of 373") and its counts per kind (accepted apart); then, per file, its
// counts and its findings grouped by kind, each group folded: the missing
// keys one list, the other kinds a line per finding, accepted ones marked.
// Every text from a file is escaped. A file's groups wait in memory while
// they are small and in temporary files beyond that, and go out at the file's
// end; the table, known only at the end of the run, is written last and shown
// first.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "check/finding_kinds.h"
#include "io/output_buffer.h"
#include "io/spill_sink.h"
#include "report/finding_words.h"
#include "report/report.h"

namespace kestrine {

class THtmlReport : public TReport {
 public:
  THtmlReport(TOutputBuffer& out, const TReportSettings& settings);

  void StartRun() override;
  void StartFile(const TLintInput& input) override;
  void OnFinding(const TFindingView& finding) override;
  void OnEnd(const TItems& items, const TLintSummary& summary) override;
  void FileNotRead(const TLintInput& input, const std::string& message) override;
  void EndRun(int exitStatus) override;

 private:
  // A file's findings of one kind, in file order.
  struct TKindGroup {
    static constexpr std::size_t kMemoryLimit = std::size_t{1} << 18;
    TSpillSink Spill{kMemoryLimit};
    TOutputBuffer Items{Spill};
    std::int64_t Count = 0;
  };

  void StartSection();
  void WriteGroups();

  TOutputBuffer& Out;
  const TReportSettings& Settings;
  TSpillSink RowSpill;
  TOutputBuffer Rows{RowSpill};
  std::array<TKindGroup, kFindingKindCount> Groups;
  std::int64_t FileNumber = 0;
  std::string ShownPath;  // escaped
  TFindingWords Words{TWordsStyle::Exact};
  std::string Mark;
};

// Text as HTML shows it: "&", "<", ">", quotes escaped; control characters
// as their symbols, as the text report shows them; bytes that are not UTF-8
// as U+FFFD.
void AppendHtml(TOutputBuffer& out, std::string_view text);

}  // namespace kestrine
