// The output formats of kestrine-lint, one row each, and the report that
// writes each.
#pragma once

#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

#include "io/output_buffer.h"
#include "report/report.h"

namespace kestrine {

enum class TOutputFormat { Text, Panes, Json, Summary, Template, Github, Sarif, Html };

struct TOutputFormatRow {
  TOutputFormat Format;
  // As --format spells it.
  std::string_view Name;
  // The panes and the template are of one file: several would run together.
  bool OneFileOnly;
};

inline constexpr TOutputFormatRow OutputFormats[] = {
    {TOutputFormat::Text, "text", false},        {TOutputFormat::Panes, "panes", true},
    {TOutputFormat::Json, "json", false},        {TOutputFormat::Summary, "summary", false},
    {TOutputFormat::Template, "template", true}, {TOutputFormat::Github, "github", false},
    {TOutputFormat::Sarif, "sarif", false},      {TOutputFormat::Html, "html", false},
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
