#include "report/text_report.h"

#include <cstring>
#include <string_view>

#include "byte_scan.h"
#include "report/finding_words.h"
#include "shown_text.h"

namespace kestrine {
namespace {

constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kReset = "\x1b[0m";
// After a finding that a baseline accepted, shown on request.

// A key or a path may hold control characters (an overlong form decodes to
// any of them): written as they are, they would act on the terminal, so they
// show as the window shows them.
void AppendShown(TOutputBuffer& out, std::string_view text) {
  // Most text has none: one copy.
  if (FirstControl(text) == text.size()) {
    out.Append(text);
    return;
  }
  ForEachShownPiece(text, [&out](std::string_view piece) { out.Append(piece); });
}

}  // namespace

// Quiet, the findings say what fails; the summary line does not.
TTextReport::TTextReport(TOutputBuffer& out, const TReportSettings& settings)
    : TTextReport(out, settings, settings.Quiet ? TSummaryLines::None : TSummaryLines::Every) {}

TSummaryReport::TSummaryReport(TOutputBuffer& out, const TReportSettings& settings)
    : TTextReport(out, settings,
                  settings.Quiet ? TSummaryLines::OnlyFailing : TSummaryLines::Every) {}

TTextReport::TTextReport(TOutputBuffer& out, const TReportSettings& settings,
                         TSummaryLines summaryLines)
    : Out(out), Settings(settings), SummaryLines(summaryLines) {
  const bool colour = Settings.Colour;
  for (const TFindingKindRow& row : FindingKinds) {
    std::string& part = KindParts[KindIndex(row.Kind)];
    part = colour ? ":" + std::string(kReset) + " " + std::string(row.Colour) : ": ";
    part += row.Name;
    part += colour ? ":" + std::string(kReset) + " " : ": ";
  }
}

void TTextReport::StartFile(const TLintInput& input) {
  Words.StartFile();
  ShownPath = ShowControls(input.DisplayName());
  FindingHead = std::string(Settings.Colour ? kBold : "") + ShownPath;
}

// "PATH:LINE: kind: message", in as few pieces as there can be: it is written
// millions of times for a large file.
void TTextReport::OnFinding(const TFindingView& finding) {
  if (finding.SetAside() && !Settings.ShowAccepted) return;
  char lineText[24];
  const std::string_view lineNumber = LineText(finding, lineText);
  const std::string_view kind = KindParts[KindIndex(finding.Kind)];
  Out.AppendAll({FindingHead, lineNumber, kind, Words.Of(finding)});
  if (finding.SetAside()) {
    Mark.clear();
    AppendSetAsideMark(Mark, finding, TWordsStyle::Shown);
    Out.Append(Mark);
  }
  Out.Put('\n');
  Out.EndRecord();
}

std::string_view TTextReport::LineText(const TFindingView& finding, char (&room)[24]) {
  room[0] = ':';
  if (!finding.Line) return std::string_view(room, 0);
  const fmt::format_int digits(*finding.Line);
  std::memcpy(room + 1, digits.data(), digits.size());
  return std::string_view(room, 1 + digits.size());
}

void TTextReport::OnEnd(const TItems&, const TLintSummary& summary) {
  if (SummaryLines == TSummaryLines::None) return;
  if (SummaryLines == TSummaryLines::OnlyFailing && !Settings.FailOn.Fails(summary)) return;
  if (Settings.Colour) Out.Append(kBold);
  Out.Append(ShownPath);
  Out.Put(':');
  if (Settings.Colour) Out.Append(kReset);
  Out.Format(" {} {}: {} conformed", summary.Lines, summary.Lines == 1 ? "line" : "lines",
             summary.Conformed);
  // Missing first: with the conformed keys it makes up the key list.
  Out.Format(", {} missing", summary.Count(TFindingKind::Missing));
  for (const TFindingKindRow& row : FindingKinds) {
    if (row.Counter == nullptr || row.Texts != TTextsHeld::None) continue;
    if (row.Kind == TFindingKind::Missing) continue;
    if (!ReportsKind(Settings, row) || !CountsTell(row, summary)) continue;
    Out.Format(", {} {}", row.Counter(summary), row.Name);
  }
  Out.Format("; {} of {} keys of ", summary.KeysGiven(), summary.KeysTotal);
  const TReferenceList& reference = Settings.Reference;
  if (reference.File) {
    Out.Append("the key list in \"");
    AppendShown(Out, *reference.File);
    Out.Put('"');
  } else {
    Out.Append("key list ");
    Out.Append(BuiltInKeyListVersion());
  }
  if (Settings.Texts) {
    Out.Append("; texts against \"");
    AppendShown(Out, Settings.Texts->Path());
    Out.Put('"');
    if (Settings.TextsWas) {
      Out.Append(" (was \"");
      AppendShown(Out, Settings.TextsWas->Path());
      Out.Append("\")");
    }
    char separator = ':';
    for (const TFindingKindRow& row : FindingKinds) {
      if (!CountsKind(Settings, row)) continue;
      Out.Format("{} {} {}", separator, row.Counter(summary), row.Name);
      separator = ',';
    }
  }
  if (Settings.Baseline) Out.Format("; {} accepted", summary.Accepted);
  if (summary.IgnoreComments > 0) Out.Format("; {} suppressed", summary.Suppressed);
  Out.Put('\n');
  Out.EndRecord();
}

}  // namespace kestrine
