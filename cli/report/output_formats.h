// The output formats of kestrine-lint, one row each, with the maker of the
// report that writes each: a format is its report's files, its row here and
// its line in the build.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "io/output_buffer.h"
#include "report/github_report.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/panes_report.h"
#include "report/report.h"
#include "report/sarif_report.h"
#include "report/template_report.h"
#include "report/text_report.h"

namespace kestrine {

enum class TOutputFormat { Text, Panes, Json, Summary, Template, Github, Sarif, Html };

// Every report is made from the run's output and settings; settings must
// outlive it.
using TReportMaker = std::unique_ptr<TReport> (*)(TOutputBuffer& out,
                                                  const TReportSettings& settings);

template <class TFormatReport>
std::unique_ptr<TReport> MakeReportOf(TOutputBuffer& out, const TReportSettings& settings) {
  return std::make_unique<TFormatReport>(out, settings);
}

struct TOutputFormatRow {
  TOutputFormat Format;
  // As --format spells it.
  std::string_view Name;
  // The panes and the template are of one file: several would run together.
  bool OneFileOnly;
  TReportMaker Make;
  // What --help says of it, as one paragraph.
  std::string_view Help;
};

inline constexpr TOutputFormatRow OutputFormats[] = {
    {TOutputFormat::Text, "text", false, &MakeReportOf<TTextReport>,
     "PATH:LINE: kind: message, in file order, then missing keys and one summary line per "
     "file."},
    {TOutputFormat::Panes, "panes", true, &MakeReportOf<TPanesReport>,
     "exactly the five panes of the window for one FILE."},
    {TOutputFormat::Json, "json", false, &MakeReportOf<TJsonReport>,
     R"({"files": [{"findings", "panes", "path", "summary"}]}; a file that cannot be read )"
     R"(has "error", the reason.)"},
    {TOutputFormat::Summary, "summary", false, &MakeReportOf<TSummaryReport>,
     "only the summary line of each file: its counts and how many of the reference keys it "
     "gives."},
    {TOutputFormat::Template, "template", true, &MakeReportOf<TTemplateReport>,
     "for one FILE, each missing key in key-list order as KEY= and the --texts-from text (or "
     "nothing), CR LF, UTF-8: append it to the file (>> FILE) to give every key. The file "
     "itself is never written."},
    {TOutputFormat::Github, "github", false, &MakeReportOf<TGithubReport>,
     "GitHub Actions workflow commands: ::error for the --fail-on kinds, ::warning for the "
     "others, ::notice for notes."},
    {TOutputFormat::Sarif, "sarif", false, &MakeReportOf<TSarifReport>,
     "one SARIF 2.1.0 log for all files: a rule per kind, a result per finding with the "
     "file's URI and line; level error for the --fail-on kinds, warning for the others, note "
     "for notes."},
    {TOutputFormat::Html, "html", false, &MakeReportOf<THtmlReport>,
     "one self-contained page for all files (no script, no network): a row per file with a "
     "bar of the keys it gives and its counts, then each file's findings grouped by kind, "
     "each group folded."},
};

// The format that name spells, if any.
constexpr std::optional<TOutputFormat> OutputFormatNamed(std::string_view name) {
  for (const TOutputFormatRow& row : OutputFormats) {
    if (row.Name == name) return row.Format;
  }
  return std::nullopt;
}

constexpr const TOutputFormatRow& OutputFormatRow(TOutputFormat format) {
  for (const TOutputFormatRow& row : OutputFormats) {
    if (row.Format == format) return row;
  }
  return OutputFormats[0];
}

// The report of the format, writing into out; behind the --quiet filter when
// the settings ask for it. settings must outlive it.
std::unique_ptr<TReport> MakeReport(TOutputFormat format, TOutputBuffer& out,
                                    const TReportSettings& settings);

}  // namespace kestrine
