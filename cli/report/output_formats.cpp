/*
 * Makes the report that the format's row builds, behind a filter when the settings are quiet.
 */
#include "report/output_formats.h"

#include "report/quiet_filter.h"

namespace kestrine {

std::unique_ptr<TReport> MakeReport(TOutputFormat format, TOutputBuffer& out,
                                    const TReportSettings& settings) {
  std::unique_ptr<TReport> report = OutputFormatRow(format).Make(out, settings);
  if (!settings.Quiet) return report;
  // The filter takes over the report, so the caller holds one object.
  return std::make_unique<TQuietFilter>(std::move(report), settings.FailOn);
}

}  // namespace kestrine
