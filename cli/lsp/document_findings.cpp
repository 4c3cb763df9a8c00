#include "lsp/document_findings.h"

#include <algorithm>
#include <unordered_map>

#include "ascii.h"
#include "check/baseline.h"
#include "check/fail_on.h"
#include "check/finding.h"
#include "check/lint_check.h"
#include "lsp/document_bytes.h"
#include "lsp/row_index.h"
#include "report/finding_words.h"
#include "report/json_writer.h"
#include "setup/path_names.h"

namespace kestrine {
namespace {

class TFindingCollector : public TLintSink {
 public:
  TFindingCollector(std::string_view text, const TDocumentBytes& bytes, const TFailOn& failOn,
                    TDocumentCheck& check)
      : Text(text), Map(bytes.Map), LineEnd(bytes.LineEnd), FailOn(failOn), Check(check) {}

  bool WantsPlaces() const override { return true; }

  void OnLineRead(const TLineRead& read) override {
    TDocumentLine line;
    line.Bytes = SpanOf(read.Bytes);
    // Its row starts past the line feed it begins with, in the file's bytes:
    // the editor may show that CR LF as a line end of its own.
    line.RowStart = Map.TextOffset(read.Bytes.From + (LineFeedBefore ? 1 : 0));
    LineFeedBefore = read.LineFeedAfter;
    LastLineEnd = read.Bytes.To + (read.LineFeedAfter ? 2 : 1);
    line.Verdict = read.Verdict;
    line.FirstLine = read.FirstLine;
    line.Width = read.Width;
    if (read.KeyBytes && read.KeyBytes->To >= 0) line.KeyBytes = SpanOf(*read.KeyBytes);
    if (read.TextBytes) line.TextBytes = SpanOf(*read.TextBytes);
    if (read.Key) line.Key = KeptKey(*read.Key, line.KeyBytes);
    Check.Lines.push_back(line);
  }

  void OnFinding(const TFindingView& finding) override {
    if (finding.Kind == TFindingKind::Missing) {
      if (!finding.SetAside() && finding.Args.Key) {
        Check.MissingKeys.emplace_back(finding.Args.Key->Text);
      }
      if (finding.Edit) AppendEditorLines(MissingLines, finding.Edit->Bytes);
      return;
    }
    if (finding.SetAside()) return;
    TDocumentFinding kept;
    kept.Id = finding.Id;
    kept.Kind = finding.Kind;
    kept.Level = FailOn.LevelOf(finding.Kind);
    kept.Line = finding.Line;
    kept.Message = KeptMessage(finding);
    kept.FirstLine = finding.FirstLine();
    if (finding.OverBytes) kept.Span = SpanOf(*finding.OverBytes);
    if (finding.Edit) {
      Words.clear();
      AppendEditorLines(Words, finding.Edit->Bytes);
      kept.Fix = TDocumentEdit{SpanOf(finding.Edit->Replaced), Check.Texts.Keep(Words)};
      kept.FixTitle = KeptFixTitle(finding);
    }
    if (finding.IgnoreEdit) {
      kept.Ignore =
          TDocumentEdit{SpanOf(finding.IgnoreEdit->Replaced), KeptIgnoreText(*finding.IgnoreEdit)};
    }
    Check.Findings.push_back(kept);
  }

  void OnEnd(const TItems&, const TLintSummary&) override {
    if (!Check.Lines.empty())
      Check.AfterLastLine = std::min(Map.TextOffset(LastLineEnd), Text.size());
    const std::vector<std::string>& missingKeys = Check.MissingKeys;
    if (missingKeys.empty()) return;
    const std::size_t count = missingKeys.size();
    std::string message =
        std::to_string(count) + (count == 1 ? " key missing: " : " keys missing: ");
    const std::size_t named = std::min(count, kMissingKeysNamed);
    for (std::size_t i = 0; i < named; ++i) {
      message += (i > 0 ? ", '" : "'") + missingKeys[i] + "'";
    }
    if (count > named) message += " and " + std::to_string(count - named) + " more";
    TDocumentFinding missing;
    missing.Id = TFindingId::MissingKey;
    missing.Kind = TFindingKind::Missing;
    missing.Level = FailOn.LevelOf(TFindingKind::Missing);
    missing.Message = Check.Texts.Keep(ValidUtf8(message));
    if (!MissingLines.empty()) {
      missing.Fix = TDocumentEdit{{Text.size(), Text.size()}, Check.Texts.Keep(MissingLines)};
      missing.FixTitle = FindingRow(TFindingId::MissingKey).FixTitle;
    }
    Check.Findings.push_front(missing);
  }

 private:
  // New lines end as the editor ends the document's: it shows the file's
  // CR LF in its own line ends, and would keep a CR LF as a CR in a row.
  void AppendEditorLines(std::string& out, std::string_view bytes) const {
    for (std::size_t end; LineEnd && (end = bytes.find("\r\n")) != std::string_view::npos;) {
      out.append(bytes.substr(0, end)).append(*LineEnd);
      bytes.remove_prefix(end + 2);
    }
    out.append(bytes);
  }

  TTextSpan SpanOf(const TByteSpan& span) const {
    return {Map.TextOffset(span.From), Map.TextOffset(span.To)};
  }

  // What an editor calls the fix: the row's own words, or those made for it
  // when they name the finding's arguments.
  std::string_view KeptFixTitle(const TFindingView& finding) {
    const std::string_view title = finding.Row().FixTitle;
    if (title.find('{') == std::string_view::npos) return title;
    return Check.Texts.Keep(FixTitle(finding));
  }

  std::string_view KeptIgnoreText(const TFindingEdit& edit) {
    Words.clear();
    AppendEditorLines(Words, edit.Bytes);
    const auto [kept, added] = IgnoreTexts.try_emplace(Words);
    if (added) kept->second = Check.Texts.Keep(Words);
    return kept->second;
  }

  // The key as the check read it: the document's own bytes where they are
  // the same, else kept.
  std::string_view KeptKey(const TQuoted& key, const std::optional<TTextSpan>& where) {
    if (where && !key.Cut && Text.substr(where->From, where->To - where->From) == key.Text) {
      return Text.substr(where->From, where->To - where->From);
    }
    Words.clear();
    AppendQuotedText(Words, key, TWordsStyle::Exact);
    return Check.Texts.Keep(Words);
  }

  // The message as the text report words it, kept once: every duplicate of a
  // key has the same message, and a large document repeats keys by the
  // thousand.
  std::string_view KeptMessage(const TFindingView& finding) {
    const std::optional<std::int64_t> firstLine = finding.FirstLine();
    std::string_view* kept = firstLine && finding.Id == TFindingId::RepeatedKey
                                 ? &DuplicateMessages[*firstLine]
                                 : nullptr;
    if (kept && !kept->empty()) return *kept;
    Words.clear();
    AppendFindingWords(Words, finding, TWordsStyle::Shown);
    if (!IsAscii(Words)) Words = ValidUtf8(Words);
    const std::string_view held = Check.Texts.Keep(Words);
    if (kept) *kept = held;
    return held;
  }

  std::string_view Text;
  const TOffsetMap& Map;
  std::optional<std::string_view> LineEnd;
  // Whether the line read last ended in a CR LF, and where its line end ends.
  bool LineFeedBefore = false;
  std::int64_t LastLineEnd = 0;
  const TFailOn& FailOn;
  TDocumentCheck& Check;
  // By the line that first gave the key.
  std::unordered_map<std::int64_t, std::string_view> DuplicateMessages;
  // The lines --format=template writes, for the fix of the missing keys.
  std::string MissingLines;
  std::string Words;
  // The ignore comments' texts, kept once each: a kind's is the same on
  // every line that ends alike, and a document has thousands of findings.
  std::unordered_map<std::string, std::string_view> IgnoreTexts;
};

}  // namespace

const TDocumentLine* TDocumentCheck::LineAt(std::size_t offset) const {
  // The first line that ends at or after the offset; a line's carriage return
  // is its own.
  const auto found = std::lower_bound(
      Lines.begin(), Lines.end(), offset,
      [](const TDocumentLine& line, std::size_t at) { return line.Bytes.To < at; });
  return found == Lines.end() ? nullptr : &*found;
}

TDocumentCheck CheckDocument(std::string_view text, const std::optional<std::string>& path,
                             TRunSetup& setup) {
  TDocumentCheck check;
  // A line a carriage return: room for them all at once, never twice over.
  check.Lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')) + 1);
  const TDocumentBytes bytes = DocumentBytes(text, path);
  TFindingCollector collector(text, bytes, setup.Settings.FailOn, check);
  TBaselineRun* baseline = setup.Baseline ? &*setup.Baseline : nullptr;
  if (baseline) baseline->StartFile(path ? WhereFileIs(*path) : std::string("-"));
  setup.Linter->UseBaseline(baseline);
  setup.Linter->Check(bytes.Blocks, collector);
  return check;
}

}  // namespace kestrine
