// The command-line check of a file's bytes, as its reports give it: the JSON
// report parses and holds the plain check's panes and counts, the text report
// is well-formed UTF-8 and holds the JSON report's findings in the same order,
// the summary format is the text report's last line, the text report is the
// same when the bytes arrive one at a time, every report is the same when each
// line is read back a part at a time, and the exit status follows from the
// counts. Held against a reference translation (the input's bytes before
// its first NUL when it has one, else a fixed one with texts of every kind), a
// conformed line has at most one text finding, the exit status stays the same
// by default, and the template appended to the file leaves no key missing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "built_in_names.h"
#include "check/finding_kinds.h"
#include "check/lint_check.h"
#include "check/reference_list.h"
#include "check/reference_texts.h"
#include "fuzz_check.h"
#include "io/output_buffer.h"
#include "io/stream_sink.h"
#include "lint/exit_status.h"
#include "lint/lint_program.h"
#include "memory_file.h"
#include "narrow_text.h"
#include "plain_reading.h"
#include "reference_texts_file.h"
#include "report/output_formats.h"
#include "report/text_report.h"
#include "shown_text.h"
#include "utf8_check.h"

namespace kestrine::fuzz {
namespace {

std::vector<std::string> Utf8Rows(const std::vector<TNarrowText>& rows) {
  std::vector<std::string> texts;
  for (const TNarrowText& row : rows) texts.push_back(Utf8FromNarrow(row));
  return texts;
}

std::vector<std::string> Strings(const nlohmann::json& lines) {
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.get<std::string>());
  return texts;
}

// The lines of a text as a terminal or editor breaks them: at line feeds,
// carriage returns and the Unicode line and paragraph separators.
std::vector<std::string_view> BrokenLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t width = 0;
    if (text[i] == '\n' || text[i] == '\r') {
      width = 1;
    } else if (text.compare(i, 3, "\xE2\x80\xA8") == 0 || text.compare(i, 3, "\xE2\x80\xA9") == 0) {
      width = 3;
    }
    if (width == 0) {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    i += width;
    start = i;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The panes printed: each caption line, then exactly one line per row, shown.
void CheckPanes(const std::string& out, const TPlainCheck& plain) {
  const std::vector<std::string_view> printed = BrokenLines(out);
  std::size_t next = 0;
  for (const auto* pane :
       {&plain.Source, &plain.Conform, &plain.Missing, &plain.Ignore, &plain.Duplicate}) {
    FUZZ_CHECK(next < printed.size() && printed[next].substr(0, 3) == "== ");
    ++next;
    for (const TNarrowText& row : *pane) {
      FUZZ_CHECK(next < printed.size() && printed[next] == ShowControls(Utf8FromNarrow(row)));
      ++next;
    }
  }
  FUZZ_CHECK(next == printed.size());
}

struct TRun {
  int Status = -1;
  std::string Out, Err;
};

TRun Lint(const std::string& path, TOutputFormat format,
          const std::optional<std::string>& textsPath = std::nullopt) {
  TLintSettings settings;
  settings.Files = {path};
  settings.Format = format;
  settings.TextsPath = textsPath;
  std::ostringstream out, err;
  TStreamSink outSink(out), errSink(err);
  TOutputBuffer outBuffer(outSink);
  TRun run;
  run.Status = RunLint(settings, false, outBuffer, errSink);
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

// The text report of bytes handed over a byte at a time, so that no line lies
// whole in a block: the splitter and the byte-by-byte notes take every line.
std::string TextReportInSingleBytes(const std::string& path, std::string_view bytes) {
  static const TReferenceList reference = BuiltInReferenceList();
  std::ostringstream out;
  TStreamSink sink(out);
  TOutputBuffer buffer(sink);
  const TReportSettings settings(reference);
  TTextReport report(buffer, settings);
  report.StartFile(TLintInput{path});
  TLinter(reference).Check(
      [&](const TBlockSink& onBlock) {
        for (const char& byte : bytes) onBlock(&byte, 1);
      },
      report);
  buffer.Drain();
  return out.str();
}

// A report of bytes handed over a byte at a time, each line held in memory or
// (heldLineLimit 1) each read back a part at a time from where a long line
// waits.
std::string ReportInSingleBytes(std::string_view bytes, TOutputFormat format,
                                const TReferenceTexts* texts, std::size_t heldLineLimit) {
  static const TReferenceList reference = BuiltInReferenceList();
  std::ostringstream out;
  TStreamSink sink(out);
  TOutputBuffer buffer(sink);
  TReportSettings settings(reference);
  settings.Texts = texts;
  const auto report = MakeReport(format, buffer, settings);
  report->StartRun();
  report->StartFile(TLintInput{"messages.fuzz"});
  TLinter linter(reference, texts);
  linter.HoldLinesUpTo(heldLineLimit);
  linter.Check(
      [&](const TBlockSink& onBlock) {
        for (const char& byte : bytes) onBlock(&byte, 1);
      },
      *report);
  report->EndRun(0);
  buffer.Drain();
  return out.str();
}

// Lines read back a part at a time report as the same lines held; held
// against reference texts, which only a line's whole text decides.
void CheckReadBack(std::string_view bytes, const TReferenceTexts* texts) {
  for (const TOutputFormat format :
       {TOutputFormat::Text, TOutputFormat::Json, TOutputFormat::Panes}) {
    FUZZ_CHECK(ReportInSingleBytes(bytes, format, texts, 1) ==
               ReportInSingleBytes(bytes, format, texts, TLine::kMemoryLimit));
  }
}

// A kind held against the reference translation's text: at most one of them
// applies to a line.
bool IsTextKind(const std::string& name) {
  const auto kind = FindingKindNamed(name);
  return kind && KindRow(*kind).Texts == TTextsHeld::Now;
}

void CheckTexts(const TMemoryFile& file, std::string_view bytes, int plainStatus) {
  static TMemoryFile reference, completed;
  const auto nul = bytes.find('\0');
  const std::string_view referenceBytes =
      nul == std::string_view::npos ? std::string_view(ReferenceTextsFile()) : bytes.substr(0, nul);
  reference.Replace(referenceBytes.data(), referenceBytes.size());

  const TRun json = Lint(file.Path(), TOutputFormat::Json, reference.Path());
  if (json.Status == ExitTrouble) {
    // Only a reference that gives no key of the list is refused.
    FUZZ_CHECK(nul != std::string_view::npos);
    FUZZ_CHECK(json.Out.empty() && !json.Err.empty());
    return;
  }
  FUZZ_CHECK(json.Status == plainStatus);
  const TReferenceTexts texts(reference.Path(), BuiltInReferenceList());
  CheckReadBack(bytes, &texts);
  const auto document = nlohmann::json::parse(json.Out, nullptr, false);
  FUZZ_CHECK(!document.is_discarded());
  const auto& report = document.at("files").at(0);
  const auto lines = report.at("summary").at("lines").get<std::size_t>();
  const auto conformed = report.at("summary").at("conformed").get<std::size_t>();
  std::set<std::size_t> textLines;
  for (const auto& finding : report.at("findings")) {
    if (!IsTextKind(finding.at("kind").get<std::string>())) continue;
    const auto line = finding.at("line").get<std::size_t>();
    FUZZ_CHECK(line >= 1 && line <= lines);
    FUZZ_CHECK(textLines.insert(line).second);
  }
  FUZZ_CHECK(textLines.size() <= conformed);

  const TRun text = Lint(file.Path(), TOutputFormat::Text, reference.Path());
  FUZZ_CHECK(text.Status == plainStatus);
  FUZZ_CHECK(IsWellFormedUtf8(text.Out));

  // The template: CR LF lines only, and appended it gives every key.
  const TRun made = Lint(file.Path(), TOutputFormat::Template, reference.Path());
  FUZZ_CHECK(made.Status == plainStatus);
  for (std::size_t at = made.Out.find('\r'); at != std::string::npos;
       at = made.Out.find('\r', at + 1)) {
    FUZZ_CHECK(at + 1 < made.Out.size() && made.Out[at + 1] == '\n');
  }
  FUZZ_CHECK(made.Out.empty() || made.Out.back() == '\n');
  std::string whole(bytes);
  whole += made.Out;
  completed.Replace(whole.data(), whole.size());
  const TRun after = Lint(completed.Path(), TOutputFormat::Json);
  const auto afterDocument = nlohmann::json::parse(after.Out, nullptr, false);
  FUZZ_CHECK(!afterDocument.is_discarded());
  FUZZ_CHECK(afterDocument.at("files").at(0).at("summary").at("missing").get<std::size_t>() == 0);
}

void CheckLint(TMemoryFile& file, std::string_view bytes) {
  file.Replace(bytes.data(), bytes.size());

  std::vector<TNarrowText> lines;
  for (const std::string& raw : PlainRawLines(bytes)) {
    lines.push_back(NarrowFromUnits(PlainDecode(raw)));
  }
  const TPlainCheck plain = PlainCheck(lines, BuiltInReferenceNames());

  const TRun json = Lint(file.Path(), TOutputFormat::Json);
  const auto document = nlohmann::json::parse(json.Out, nullptr, false);
  FUZZ_CHECK(!document.is_discarded());
  FUZZ_CHECK(document.at("files").size() == 1);
  const auto& report = document.at("files").at(0);
  // JSON keeps each row's exact text.
  const auto& panes = report.at("panes");
  FUZZ_CHECK(Strings(panes.at("source")) == Utf8Rows(plain.Source));
  FUZZ_CHECK(Strings(panes.at("conformed")) == Utf8Rows(plain.Conform));
  FUZZ_CHECK(Strings(panes.at("missing")) == Utf8Rows(plain.Missing));
  FUZZ_CHECK(Strings(panes.at("ignored")) == Utf8Rows(plain.Ignore));
  FUZZ_CHECK(Strings(panes.at("duplicate")) == Utf8Rows(plain.Duplicate));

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
  // Whole lines taken in one pass report as lines put together byte by byte.
  FUZZ_CHECK(TextReportInSingleBytes(file.Path(), bytes) == text.Out);

  const TRun printed = Lint(file.Path(), TOutputFormat::Panes);
  FUZZ_CHECK(printed.Status == status);
  FUZZ_CHECK(printed.Err.empty());
  CheckPanes(printed.Out, plain);

  // The text report holds the JSON report's findings, one line each in the
  // same order with the same line and kind, then the summary line, which is
  // all the summary format writes.
  std::vector<std::string_view> textLines;
  for (std::size_t start = 0; start < text.Out.size();) {
    const std::size_t end = text.Out.find('\n', start);
    FUZZ_CHECK(end != std::string::npos);
    textLines.push_back(std::string_view(text.Out).substr(start, end - start));
    start = end + 1;
  }
  const auto& findings = report.at("findings");
  FUZZ_CHECK(textLines.size() == findings.size() + 1);
  for (std::size_t i = 0; i < findings.size(); ++i) {
    std::string_view line = textLines[i];
    FUZZ_CHECK(line.substr(0, file.Path().size()) == file.Path());
    line.remove_prefix(file.Path().size());
    std::string expected;
    if (!findings[i].at("line").is_null()) {
      expected += ":" + std::to_string(findings[i].at("line").get<std::int64_t>());
    }
    expected += ": " + findings[i].at("kind").get<std::string>() + ": ";
    FUZZ_CHECK(line.substr(0, expected.size()) == expected);
  }
  const TRun summaryOnly = Lint(file.Path(), TOutputFormat::Summary);
  FUZZ_CHECK(summaryOnly.Status == status);
  FUZZ_CHECK(summaryOnly.Out == std::string(textLines.back()) + "\n");

  CheckTexts(file, bytes, status);
}

}  // namespace
}  // namespace kestrine::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kestrine::fuzz::TMemoryFile file;
  kestrine::fuzz::CheckLint(file, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
