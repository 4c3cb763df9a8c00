// The command-line check of a file's bytes: its panes must be the plain
// check's, its counts must add up, and its reports must come out whole: the
// JSON parses and holds the same panes, the text is well-formed UTF-8, and the
// exit status follows from the counts.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "built_in_names.h"
#include "exit_status.h"
#include "fuzz_check.h"
#include "lint_check.h"
#include "lint_program.h"
#include "memory_file.h"
#include "narrow_text.h"
#include "pane_collector.h"
#include "plain_reading.h"
#include "reference_list.h"
#include "utf8_check.h"

namespace kestrine::fuzz {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
  return text;
}

std::string Joined(const nlohmann::json& lines) {
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.get<std::string>());
  return Joined(texts);
}

struct TRun {
  int Status = -1;
  std::string Out, Err;
};

TRun Lint(const std::string& path, TOutputFormat format) {
  TLintOptions options;
  options.Files = {path};
  options.Format = format;
  std::ostringstream out, err;
  TRun run;
  run.Status = RunLint(options, false, out, err);
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

void CheckLint(TMemoryFile& file, std::string_view bytes) {
  file.Replace(bytes.data(), bytes.size());

  std::vector<TNarrowText> lines;
  for (const std::string& raw : PlainRawLines(bytes)) {
    lines.push_back(NarrowFromUnits(PlainDecode(raw)));
  }
  const TPlainCheck plain = PlainCheck(lines, BuiltInReferenceNames());
  const std::string source = Utf8FromNarrow(plain.Source);
  const std::string conform = Utf8FromNarrow(plain.Conform);
  const std::string missing = Utf8FromNarrow(plain.Missing);
  const std::string ignore = Utf8FromNarrow(plain.Ignore);
  const std::string duplicate = Utf8FromNarrow(plain.Duplicate);

  const TReferenceList reference = BuiltInReferenceList();
  TLinter linter(reference, true);
  TPaneCollector collector;
  const TLintSummary summary = linter.Check(TLintInput{file.Path()}, collector);
  FUZZ_CHECK(Joined(collector.Panes.Source) == source);
  FUZZ_CHECK(Joined(collector.Panes.Conform) == conform);
  FUZZ_CHECK(Joined(collector.Panes.Missing) == missing);
  FUZZ_CHECK(Joined(collector.Panes.Ignore) == ignore);
  FUZZ_CHECK(Joined(collector.Panes.Duplicate) == duplicate);

  FUZZ_CHECK(summary.Lines == static_cast<std::int64_t>(lines.size()));
  FUZZ_CHECK(summary.Conformed == static_cast<std::int64_t>(plain.ConformLines));
  FUZZ_CHECK(summary.Ignored == static_cast<std::int64_t>(plain.IgnoreLines));
  FUZZ_CHECK(summary.Duplicate == static_cast<std::int64_t>(plain.DuplicateLines));
  FUZZ_CHECK(summary.Missing == static_cast<std::int64_t>(plain.MissingNames));
  FUZZ_CHECK(summary.KeysTotal == static_cast<std::int64_t>(BuiltInReferenceNames().size()));
  const bool fails = summary.Missing + summary.Ignored + summary.Duplicate > 0;
  const int status = fails ? ExitFindings : ExitClean;

  const TRun text = Lint(file.Path(), TOutputFormat::Text);
  FUZZ_CHECK(text.Status == status);
  FUZZ_CHECK(text.Err.empty());
  FUZZ_CHECK(IsWellFormedUtf8(text.Out));

  const TRun json = Lint(file.Path(), TOutputFormat::Json);
  FUZZ_CHECK(json.Status == status);
  const auto document = nlohmann::json::parse(json.Out, nullptr, false);
  FUZZ_CHECK(!document.is_discarded());
  FUZZ_CHECK(document.at("files").size() == 1);
  const auto& report = document.at("files").at(0);
  FUZZ_CHECK(report.at("summary").at("lines").get<std::int64_t>() == summary.Lines);
  FUZZ_CHECK(report.at("summary").at("missing").get<std::int64_t>() == summary.Missing);
  FUZZ_CHECK(Joined(report.at("panes").at("source")) == source);
  FUZZ_CHECK(Joined(report.at("panes").at("conformed")) == conform);
  FUZZ_CHECK(Joined(report.at("panes").at("missing")) == missing);
  FUZZ_CHECK(Joined(report.at("panes").at("ignored")) == ignore);
  FUZZ_CHECK(Joined(report.at("panes").at("duplicate")) == duplicate);
  // A finding's line is one of the file's, or the unfinished one after them.
  for (const auto& finding : report.at("findings")) {
    if (finding.at("line").is_null()) continue;
    const auto line = finding.at("line").get<std::int64_t>();
    FUZZ_CHECK(line >= 1 && line <= summary.Lines + 1);
  }
}

}  // namespace
}  // namespace kestrine::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kestrine::fuzz::TMemoryFile file;
  kestrine::fuzz::CheckLint(file, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
