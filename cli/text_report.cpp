/*
 * Prints findings as they arrive and one summary line at the end, each closed as a record of the
 * output buffer. The constructor prepares what is the same for every finding, the shown path and
 * the coloured kind names, so OnFinding adds only the line number and the message. Paths, and
 * messages not marked as plain text, have their control characters made visible before they are
 * written.
 */
#include "text_report.h"

#include <cstring>
#include <string_view>

#include "byte_scan.h"
#include "shown_text.h"

namespace kestrine {
namespace {

constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kReset = "\x1b[0m";

std::string_view KindColour(TFindingKind kind) {
  switch (kind) {
    case TFindingKind::Missing:
      return "\x1b[1;31m";
    case TFindingKind::Ignored:
      return "\x1b[1;35m";
    case TFindingKind::Duplicate:
      return "\x1b[1;33m";
    case TFindingKind::Note:
    case TFindingKind::Untranslated:
      return "\x1b[1;36m";
    case TFindingKind::Empty:
    case TFindingKind::Placeholders:
    case TFindingKind::Edges:
      return "\x1b[1;33m";
  }
  // A kind without a case above gets plain bold.
  return kBold;
}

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

TTextReport::TTextReport(TOutputBuffer& out, const TTextStyle& style, const std::string& path,
                         const TReferenceList& reference)
    : Out(out), Style(style), ShownPath(ShowControls(path)), Reference(reference) {
  const bool colour = Style.Colour;
  // The bold opened here stays on through the line number; the reset at the start of each kind's
  // part ends it.
  FindingHead = std::string(colour ? kBold : "") + ShownPath;
  for (const TFindingKind kind : AllFindingKinds) {
    std::string& part = KindParts[static_cast<std::size_t>(kind)];
    part = colour ? ":" + std::string(kReset) + " " + std::string(KindColour(kind)) : ": ";
    part += FindingKindName(kind);
    part += colour ? ":" + std::string(kReset) + " " : ": ";
  }
}

// "PATH:LINE: kind: message", in as few pieces as there can be: it is written
// millions of times for a large file.
void TTextReport::OnFinding(const TFindingView& finding) {
  if (Style.Quiet && !Style.FailOn.Fails(finding.Kind)) return;
  std::string_view message = finding.Message;
  if (!finding.PlainText && FirstControl(message) != message.size()) {
    // The member owns the converted text, so the view in message stays valid until the line is
    // written.
    ShownMessage = ShowControls(message);
    message = ShownMessage;
  }
  char lineText[24] = {':'};
  std::size_t lineLength = 0;
  if (finding.Line) {
    const fmt::format_int digits(*finding.Line);
    std::memcpy(lineText + 1, digits.data(), digits.size());
    lineLength = 1 + digits.size();
  }
  Out.AppendAll({FindingHead, std::string_view(lineText, lineLength),
                 KindParts[static_cast<std::size_t>(finding.Kind)], message});
  Out.Put('\n');
  Out.EndRecord();
}

void TTextReport::OnEnd(const TItems&, const TLintSummary& summary) {
  // In quiet mode findings stand without a summary; a report that wants no findings keeps the
  // line, but only for a file that fails.
  if (Style.Quiet && (WantsFindings() || !Style.FailOn.Fails(summary))) return;
  if (Style.Colour) Out.Append(kBold);
  Out.Append(ShownPath);
  Out.Put(':');
  if (Style.Colour) Out.Append(kReset);
  Out.Format(" {} {}: {} conformed, {} missing, {} ignored, {} duplicate; {} of {} keys of ",
             summary.Lines, summary.Lines == 1 ? "line" : "lines", summary.Conformed,
             summary.Missing, summary.Ignored, summary.Duplicate, summary.KeysGiven(),
             summary.KeysTotal);
  if (Reference.File) {
    Out.Append("the key list in \"");
    AppendShown(Out, *Reference.File);
    Out.Put('"');
  } else {
    Out.Append("key list ");
    Out.Append(BuiltInKeyListVersion());
  }
  if (Style.Texts) {
    Out.Append("; texts against \"");
    AppendShown(Out, Style.Texts->Path());
    Out.Format("\": {} empty, {} placeholders, {} edges, {} untranslated", summary.Empty,
               summary.Placeholders, summary.Edges, summary.Untranslated);
  }
  Out.Put('\n');
  Out.EndRecord();
}

}  // namespace kestrine
