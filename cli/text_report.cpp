#include "text_report.h"

namespace kestrine {
namespace {

constexpr const char* kBold = "\x1b[1m";
constexpr const char* kReset = "\x1b[0m";

const char* KindColour(TFindingKind kind) {
  switch (kind) {
    case TFindingKind::Missing:
      return "\x1b[1;31m";
    case TFindingKind::Ignored:
      return "\x1b[1;35m";
    case TFindingKind::Duplicate:
      return "\x1b[1;33m";
    case TFindingKind::Note:
      return "\x1b[1;36m";
  }
  return kBold;
}

}  // namespace

void TTextReport::OnFinding(const TFinding& finding) {
  if (Style.Quiet && !Style.FailOn.Fails(finding.Kind)) return;
  if (Style.Colour) Out << kBold;
  Out << Path;
  if (finding.Line) Out << ':' << *finding.Line;
  Out << ':';
  if (Style.Colour) Out << kReset;
  Out << ' ';
  if (Style.Colour) Out << KindColour(finding.Kind);
  Out << FindingKindName(finding.Kind) << ':';
  if (Style.Colour) Out << kReset;
  Out << ' ' << finding.Message << '\n';
}

void TTextReport::OnEnd(const TItems&, const TLintSummary& summary) {
  if (Style.Quiet) return;
  if (Style.Colour) Out << kBold;
  Out << Path << ':';
  if (Style.Colour) Out << kReset;
  Out << ' ' << summary.Lines << (summary.Lines == 1 ? " line: " : " lines: ") << summary.Conformed
      << " conformed, " << summary.Missing << " missing, " << summary.Ignored << " ignored, "
      << summary.Duplicate << " duplicate; " << summary.KeysGiven() << " of " << summary.KeysTotal
      << " keys of ";
  if (Reference.File) {
    Out << "the key list in \"" << *Reference.File << '"';
  } else {
    Out << "key list " << BuiltInKeyListVersion();
  }
  Out << '\n';
}

}  // namespace kestrine
