#include "report/panes_report.h"

#include "byte_scan.h"
#include "captions.h"
#include "language_file_reader.h"
#include "narrow_text.h"
#include "shown_text.h"

namespace kestrine {
namespace {

// A row's control characters show as symbols, as in the window: the row stays
// one line whatever it holds.
// Inlined: every row of a pane goes through it.
[[gnu::always_inline]] inline void AppendShownText(TOutputBuffer& out, std::string_view utf8) {
  if (FirstControl(utf8) == utf8.size()) {
    out.Append(utf8);  // most rows: one copy
  } else {
    ForEachShownPiece(utf8, [&out](std::string_view piece) { out.Append(piece); });
  }
}

// A row too long to hold comes a part at a time: the buffer hands each on.
[[gnu::cold]] void AppendParts(TOutputBuffer& out, const TPartedText& utf8) {
  utf8.ForEachPart([&out](std::string_view part) {
    AppendShownText(out, part);
    out.EndRecord();
  });
}

void AppendRow(TOutputBuffer& out, const TPartedText& utf8) {
  if (utf8.IsWhole()) {
    AppendShownText(out, utf8.Whole());
  } else {
    AppendParts(out, utf8);
  }
  out.Put('\n');
  out.EndRecord();
}

}  // namespace

// One file's panes.
class TPanesReport::TFilePanes final : public TPaneRowsReport {
 public:
  explicit TFilePanes(TOutputBuffer& out) : Out(out) {}
  void OnFinding(const TFindingView&) override {}

 protected:
  void OnRow(TPaneKind pane, const TPartedText& utf8) override;
  void OnPanesEnd(const TLintSummary& summary) override;

 private:
  // A pane whose rows wait until the panes before it are written.
  struct TWaitingPane {
    TSpillSink Spill;
    TOutputBuffer Rows{Spill};
  };

  void Caption(const char* caption);
  void StartSource();

  TOutputBuffer& Out;
  bool SourceStarted = false;
  TWaitingPane Conform, Ignore, Duplicate;
  std::string Missing;
};

TPanesReport::TPanesReport(TOutputBuffer& out, const TReportSettings&) : Out(out) {}

TPanesReport::~TPanesReport() = default;

void TPanesReport::StartFile(const TLintInput&) {
  File.reset();
  File = std::make_unique<TFilePanes>(Out);
}

void TPanesReport::OnLine(std::int64_t lineIndex, const TPartedText& utf8,
                          const TLineVerdict& verdict, const TItems& items) {
  File->OnLine(lineIndex, utf8, verdict, items);
}

void TPanesReport::OnEnd(const TItems& items, const TLintSummary& summary) {
  File->OnEnd(items, summary);
}

void TPanesReport::TFilePanes::Caption(const char* caption) {
  // The caption as the label shows it: through narrow text, like the run sets it.
  Out.Append("== ");
  Out.Append(Utf8FromNarrow(NarrowFromUtf8(caption)));
  Out.Put('\n');
}

// Nothing is written before the first row: a file that cannot be opened
// prints no panes.
void TPanesReport::TFilePanes::StartSource() {
  if (SourceStarted) return;
  SourceStarted = true;
  Caption(SourceCaption);
}

void TPanesReport::TFilePanes::OnRow(TPaneKind pane, const TPartedText& utf8) {
  switch (pane) {
    case TPaneKind::Source:
      StartSource();
      AppendRow(Out, utf8);
      return;
    case TPaneKind::Conform:
      AppendRow(Conform.Rows, utf8);
      return;
    case TPaneKind::Ignore:
      AppendRow(Ignore.Rows, utf8);
      return;
    case TPaneKind::Duplicate:
      AppendRow(Duplicate.Rows, utf8);
      return;
    case TPaneKind::Missing:
      // At most one row per reference name.
      utf8.ForEachPart([this](std::string_view part) { AppendShown(Missing, part); });
      Missing += '\n';
      return;
  }
}

void TPanesReport::TFilePanes::OnPanesEnd(const TLintSummary&) {
  StartSource();
  const auto waiting = [&](const char* caption, TWaitingPane& pane) {
    Caption(caption);
    pane.Rows.Drain();
    pane.Spill.MoveTo(Out);
  };
  waiting(ConformCaption, Conform);
  Caption(MissingCaption);
  Out.Append(Missing);
  waiting(IgnoreCaption, Ignore);
  waiting(DuplicateCaption, Duplicate);
  Out.EndRecord();
}

}  // namespace kestrine
