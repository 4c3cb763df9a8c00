// kestrine-lint's check and one report per input, checked as the report
// streams out: many inputs a second, each costing in step with its length.
// The slower lint_fuzzer runs every format on each input and holds them
// against each other and against a plain reading; this one searches.
//
// The first byte picks the run: the format (by its value modulo the number of
// formats), --quiet, the reference texts, the built-in key list or a small
// one, and blocks of one byte. The rest is the file. Whatever it is:
//   - the output is well-formed UTF-8 (the template keeps overlong control
//     characters) whose lines end in a line feed (CR LF in the template), with
//     no other control byte (JSON may carry DEL, and
//     workflow commands keep the texts exact);
//   - JSON and SARIF output is one balanced document;
//   - one line per carriage return, and every name given or missing;
//   - each kind's findings, as the report is handed them, are as many as the
//     summary counts;
//   - the exit status follows from the counts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "built_in_names.h"
#include "check/fail_on.h"
#include "check/finding_kinds.h"
#include "check/lint_check.h"
#include "check/reference_list.h"
#include "check/reference_texts.h"
#include "fuzz_check.h"
#include "io/output_buffer.h"
#include "memory_file.h"
#include "reference_texts_file.h"
#include "report/output_formats.h"

// The target's own checks are not the code under test: left out of the
// coverage the fuzzer steers by and of the sanitizers, they cost little.
#define KESTRINE_NOT_INSTRUMENTED __attribute__((no_sanitize("coverage", "address", "undefined")))

namespace kestrine::fuzz {
namespace {

// What every report's bytes must be, checked block by block as they leave.
class TCheckedSink : public TOutputSink {
 public:
  // Ready for the output of a run in this format.
  void Start(TOutputFormat format) {
    *this = TCheckedSink();
    Json = format == TOutputFormat::Json || format == TOutputFormat::Sarif;
    CrLf = format == TOutputFormat::Template;
    Exact = format == TOutputFormat::Github;
  }

  // Quick over plain text.
  KESTRINE_NOT_INSTRUMENTED bool Write(std::string_view bytes) override {
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      if (IsPlain(byte) && Continuations == 0 && !AfterCr) {
        Empty = false;
        Last = byte;
        continue;
      }
      Take(byte);
    }
    return true;
  }

  KESTRINE_NOT_INSTRUMENTED void Finish() const {
    FUZZ_CHECK(Continuations == 0);
    FUZZ_CHECK(!AfterCr);
    FUZZ_CHECK(Empty || Last == '\n');
    if (Json) FUZZ_CHECK(!Empty && Depth == 0 && !InString);
  }

 private:
  // A byte that changes no state: printable ASCII, and for JSON none of its
  // structure.
  KESTRINE_NOT_INSTRUMENTED bool IsPlain(unsigned char byte) const {
    if (byte < 0x20 || byte >= 0x7F) return false;
    if (!Json) return true;
    if (InString) return byte != '"' && byte != '\\' && !Escaped;
    return byte != '"' && byte != '{' && byte != '[' && byte != '}' && byte != ']';
  }

  KESTRINE_NOT_INSTRUMENTED void Take(unsigned char byte) {
    TakeUtf8(byte);
    if (AfterCr) FUZZ_CHECK(byte == '\n');
    AfterCr = false;
    // JSON may carry DEL as it is, and workflow commands every control
    // character but the line ends they escape; the other formats show them as
    // symbols.
    if (byte == '\r' || byte == '\n') {
      FUZZ_CHECK(byte == '\n' || CrLf);
      FUZZ_CHECK(!InString);  // JSON escapes every line end
      AfterCr = byte == '\r';
    } else if (byte < 0x20) {
      FUZZ_CHECK(Exact);
    } else if (byte == 0x7F) {
      FUZZ_CHECK(Exact || Json);
    }
    if (Json) TakeJson(byte);
    Empty = false;
    Last = byte;
  }

  // Shortest forms only, no surrogates, nothing above U+10FFFF; but the
  // template writes a control character of a text in the overlong form it was
  // read in (C0 80 to C0 9F), so that appended it reads back the same.
  KESTRINE_NOT_INSTRUMENTED void TakeUtf8(unsigned char byte) {
    if (Continuations > 0) {
      FUZZ_CHECK(byte >= Low && byte <= High);
      Low = 0x80;
      High = 0xBF;
      --Continuations;
      return;
    }
    if (byte < 0x80) return;
    if (CrLf && byte == 0xC0) {
      Continuations = 1;
      High = 0x9F;
      return;
    }
    FUZZ_CHECK(byte >= 0xC2 && byte <= 0xF4);
    Continuations = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    Low = byte == 0xE0 ? 0xA0 : byte == 0xF0 ? 0x90 : 0x80;
    High = byte == 0xED ? 0x9F : byte == 0xF4 ? 0x8F : 0xBF;
  }

  KESTRINE_NOT_INSTRUMENTED void TakeJson(unsigned char byte) {
    if (InString) {
      if (Escaped) {
        Escaped = false;
      } else if (byte == '\\') {
        Escaped = true;
      } else if (byte == '"') {
        InString = false;
      }
      return;
    }
    if (byte == '"') {
      FUZZ_CHECK(Depth > 0);
      InString = true;
    } else if (byte == '{' || byte == '[') {
      FUZZ_CHECK(Depth > 0 || Empty);  // one document
      ++Depth;
    } else if (byte == '}' || byte == ']') {
      FUZZ_CHECK(Depth > 0);
      --Depth;
    }
  }

  bool Json = false, CrLf = false, Exact = false;
  bool Empty = true;
  unsigned char Last = 0;
  int Continuations = 0;
  unsigned char Low = 0x80, High = 0xBF;
  bool AfterCr = false;
  int Depth = 0;
  bool InString = false, Escaped = false;
};

// Counts what the report is handed, kind by kind, and passes it on.
class TCountingReport : public TReport {
 public:
  explicit TCountingReport(TReport& report) : Report(report) {}

  bool WantsLines() const override { return Report.WantsLines(); }
  bool WantsFindings() const override { return Report.WantsFindings(); }
  void StartRun() override { Report.StartRun(); }
  void StartFile(const TLintInput& input) override { Report.StartFile(input); }
  void OnLine(std::int64_t lineIndex, const TPartedText& utf8, const TLineVerdict& verdict,
              const TItems& items) override {
    FUZZ_CHECK(lineIndex == Lines);
    ++Lines;
    Report.OnLine(lineIndex, utf8, verdict, items);
  }
  void OnFinding(const TFindingView& finding) override {
    ++Found[KindIndex(finding.Kind)];
    Report.OnFinding(finding);
  }
  void OnEnd(const TItems& items, const TLintSummary& summary) override {
    Report.OnEnd(items, summary);
  }
  void EndRun(int exitStatus) override { Report.EndRun(exitStatus); }

  std::int64_t Lines = 0;
  std::int64_t Found[kFindingKindCount] = {};

 private:
  TReport& Report;
};

// The reference texts as they were: of each three lines, one had another
// text, one was not there yet, one was the same.
std::string ReferenceTextsWas() {
  const std::string& now = ReferenceTextsFile();
  std::string was;
  std::size_t index = 0;
  for (std::size_t at = 0; at < now.size(); ++index) {
    std::size_t end = now.find('\n', at);
    end = end == std::string::npos ? now.size() : end + 1;
    const std::string_view line(now.data() + at, end - at);
    at = end;
    if (index % 3 == 1) continue;
    if (index % 3 == 0 && line.size() >= 2 && line.substr(line.size() - 2) == "\r\n") {
      was.append(line.substr(0, line.size() - 2));
      was += " (old)\r\n";
    } else {
      was.append(line);
    }
  }
  return was;
}

// The tables every input shares, built once.
struct TTables {
  TTables() : Small{{}, std::string("small key list")} {
    for (std::size_t i = 0; i < 12; ++i) Small.Names.push_back(BuiltIn.Names[i * 31]);
    TMemoryFile file;
    file.Replace(ReferenceTextsFile().data(), ReferenceTextsFile().size());
    BuiltInTexts = std::make_unique<TReferenceTexts>(file.Path(), BuiltIn);
    SmallTexts = std::make_unique<TReferenceTexts>(file.Path(), Small);
    const std::string was = ReferenceTextsWas();
    file.Replace(was.data(), was.size());
    BuiltInTextsWas = std::make_unique<TReferenceTexts>(file.Path(), BuiltIn);
    SmallTextsWas = std::make_unique<TReferenceTexts>(file.Path(), Small);
    for (const bool small : {false, true}) {
      for (const bool texts : {false, true}) {
        Linters[small][texts] =
            std::make_unique<TLinter>(small ? Small : BuiltIn, texts ? Texts(small) : nullptr,
                                      texts ? TextsWas(small) : nullptr);
      }
    }
  }

  TReferenceList BuiltIn = BuiltInReferenceList();
  TReferenceList Small;
  std::unique_ptr<TReferenceTexts> BuiltInTexts, SmallTexts, BuiltInTextsWas, SmallTextsWas;
  const TReferenceTexts* Texts(bool small) const {
    return (small ? SmallTexts : BuiltInTexts).get();
  }
  const TReferenceTexts* TextsWas(bool small) const {
    return (small ? SmallTextsWas : BuiltInTextsWas).get();
  }
  // By small key list, then by reference texts: as a run checks many files.
  std::unique_ptr<TLinter> Linters[2][2];
};

void CheckOneRun(std::uint8_t choice, std::string_view bytes) {
  static const TTables tables;
  const auto format = static_cast<TOutputFormat>(choice % std::size(OutputFormats));
  const bool quiet = (choice & 0x08) != 0;
  const bool withTexts = (choice & 0x10) != 0;
  // The built-in list's 373 missing keys would cost the same for every input:
  // one run in four takes it.
  const bool small = (choice & 0x60) != 0x60;
  const bool singleBytes = (choice & 0x40) != 0;

  const TReferenceList& reference = small ? tables.Small : tables.BuiltIn;
  TReportSettings settings(reference);
  settings.Texts = withTexts ? tables.Texts(small) : nullptr;
  settings.TextsWas = withTexts ? tables.TextsWas(small) : nullptr;
  settings.Quiet = quiet;
  settings.Version = "0";
  settings.VersionLine = "kestrine-lint 0";

  // One output buffer for every run, as for every file of a run.
  static TCheckedSink sink;
  static TOutputBuffer out(sink);
  sink.Start(format);
  const std::unique_ptr<TReport> report = MakeReport(format, out, settings);
  TCountingReport counting(*report);
  counting.StartRun();
  counting.StartFile(TLintInput{"fuzz/messages.in"});
  const TLintSummary summary = tables.Linters[small][withTexts]->Check(
      [&](const TBlockSink& onBlock) {
        const std::size_t block = singleBytes ? 1 : 4096;
        for (std::size_t at = 0; at < bytes.size(); at += block) {
          const std::size_t n = std::min(block, bytes.size() - at);
          onBlock(bytes.data() + at, n);
        }
      },
      counting);
  const bool fails = settings.FailOn.Fails(summary);
  counting.EndRun(fails ? 1 : 0);
  out.Drain();
  sink.Finish();

  std::int64_t carriageReturns = 0;
  for (const char c : bytes) carriageReturns += c == '\r';
  FUZZ_CHECK(summary.Lines == carriageReturns);
  if (counting.WantsLines()) FUZZ_CHECK(counting.Lines == summary.Lines);
  FUZZ_CHECK(summary.Conformed + summary.Count(TFindingKind::Missing) == summary.KeysTotal);
  FUZZ_CHECK(summary.KeysTotal == static_cast<std::int64_t>(reference.Names.size()));
  FUZZ_CHECK(summary.Conformed + summary.Count(TFindingKind::Ignored) +
                 summary.Count(TFindingKind::Duplicate) <=
             summary.Lines);
  // A report that lists findings is handed every one the summary counts (the
  // --quiet filter, behind the count, holds some back).
  if (!counting.WantsFindings()) return;
  for (const TFindingKindRow& row : FindingKinds) {
    if (row.Counter == nullptr) continue;
    FUZZ_CHECK(counting.Found[KindIndex(row.Kind)] == row.Counter(summary));
  }
}

}  // namespace
}  // namespace kestrine::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  kestrine::fuzz::CheckOneRun(data[0],
                              std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}
