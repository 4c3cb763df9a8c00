#include "report/output_formats.h"

#include "report/github_report.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/panes_report.h"
#include "report/quiet_filter.h"
#include "report/sarif_report.h"
#include "report/template_report.h"
#include "report/text_report.h"

namespace kestrine {
namespace {

std::unique_ptr<TReport> MakeFormatReport(TOutputFormat format, TOutputBuffer& out,
                                          const TReportSettings& settings) {
  const bool quiet = settings.Quiet;
  switch (format) {
    case TOutputFormat::Text:
      // Quiet, the findings say what fails; the summary line does not.
      return std::make_unique<TTextReport>(out, settings,
                                           quiet ? TSummaryLines::None : TSummaryLines::Every);
    case TOutputFormat::Summary:
      return std::make_unique<TSummaryReport>(
          out, settings, quiet ? TSummaryLines::OnlyFailing : TSummaryLines::Every);
    case TOutputFormat::Panes:
      return std::make_unique<TPanesReport>(out);
    case TOutputFormat::Json:
      return std::make_unique<TJsonReport>(out, settings);
    case TOutputFormat::Template:
      return std::make_unique<TTemplateReport>(out, settings.Texts);
    case TOutputFormat::Github:
      return std::make_unique<TGithubReport>(out, settings.FailOn, settings.ShowAccepted);
    case TOutputFormat::Sarif:
      return std::make_unique<TSarifReport>(out, settings);
    case TOutputFormat::Html:
      return std::make_unique<THtmlReport>(out, settings);
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<TReport> MakeReport(TOutputFormat format, TOutputBuffer& out,
                                    const TReportSettings& settings) {
  std::unique_ptr<TReport> report = MakeFormatReport(format, out, settings);
  if (!settings.Quiet) return report;
  return std::make_unique<TQuietFilter>(std::move(report), settings.FailOn);
}

}  // namespace kestrine
