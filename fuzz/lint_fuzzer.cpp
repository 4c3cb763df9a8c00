// The command-line check of a file's bytes, as its reports give it: the JSON
// report parses and holds the plain check's panes and counts, the text report
// is well-formed UTF-8, and the exit status follows from the counts.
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
#include "lint_options.h"
#include "lint_program.h"
#include "memory_file.h"
#include "narrow_text.h"
#include "plain_reading.h"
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

  const TRun json = Lint(file.Path(), TOutputFormat::Json);
  const auto document = nlohmann::json::parse(json.Out, nullptr, false);
  FUZZ_CHECK(!document.is_discarded());
  FUZZ_CHECK(document.at("files").size() == 1);
  const auto& report = document.at("files").at(0);
  FUZZ_CHECK(Joined(report.at("panes").at("source")) == source);
  FUZZ_CHECK(Joined(report.at("panes").at("conformed")) == conform);
  FUZZ_CHECK(Joined(report.at("panes").at("missing")) == missing);
  FUZZ_CHECK(Joined(report.at("panes").at("ignored")) == ignore);
  FUZZ_CHECK(Joined(report.at("panes").at("duplicate")) == duplicate);

  const auto& summary = report.at("summary");
  const auto count = [&](const char* name) { return summary.at(name).get<std::size_t>(); };
  FUZZ_CHECK(count("lines") == lines.size());
  FUZZ_CHECK(count("conformed") == plain.ConformLines);
  FUZZ_CHECK(count("ignored") == plain.IgnoreLines);
  FUZZ_CHECK(count("duplicate") == plain.DuplicateLines);
  FUZZ_CHECK(count("missing") == plain.MissingNames);
  FUZZ_CHECK(count("keys_total") == BuiltInReferenceNames().size());
  const bool fails = plain.MissingNames + plain.IgnoreLines + plain.DuplicateLines > 0;
  const int status = fails ? ExitFindings : ExitClean;
  FUZZ_CHECK(json.Status == status);
  FUZZ_CHECK(json.Err.empty());

  // A finding's line is one of the file's, or the unfinished one after them.
  for (const auto& finding : report.at("findings")) {
    if (finding.at("line").is_null()) continue;
    const auto line = finding.at("line").get<std::size_t>();
    FUZZ_CHECK(line >= 1 && line <= lines.size() + 1);
  }

  const TRun text = Lint(file.Path(), TOutputFormat::Text);
  FUZZ_CHECK(text.Status == status);
  FUZZ_CHECK(text.Err.empty());
  FUZZ_CHECK(IsWellFormedUtf8(text.Out));
}

}  // namespace
}  // namespace kestrine::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kestrine::fuzz::TMemoryFile file;
  kestrine::fuzz::CheckLint(file, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
