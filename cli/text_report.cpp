#include "text_report.h"

#include <cstdio>
#include <string_view>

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
    case TFindingKind::Untranslated:
      return "\x1b[1;36m";
    case TFindingKind::Empty:
    case TFindingKind::Placeholders:
    case TFindingKind::Edges:
      return "\x1b[1;33m";
  }
  return kBold;
}

// A key or a path may hold control characters (an overlong form decodes to
// any of them); written as they are, they would act on the terminal.
std::string Visible(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
      continue;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    shown += escape;
  }
  return shown;
}

}  // namespace

void TTextReport::OnFinding(const TFinding& finding) {
  if (Style.Quiet && !Style.FailOn.Fails(finding.Kind)) return;
  if (Style.Colour) Out << kBold;
  Out << Visible(Path);
  if (finding.Line) Out << ':' << *finding.Line;
  Out << ':';
  if (Style.Colour) Out << kReset;
  Out << ' ';
  if (Style.Colour) Out << KindColour(finding.Kind);
  Out << FindingKindName(finding.Kind) << ':';
  if (Style.Colour) Out << kReset;
  Out << ' ' << Visible(finding.Message) << '\n';
}

void TTextReport::OnEnd(const TItems&, const TLintSummary& summary) {
  if (Style.Quiet) return;
  if (Style.Colour) Out << kBold;
  Out << Visible(Path) << ':';
  if (Style.Colour) Out << kReset;
  Out << ' ' << summary.Lines << (summary.Lines == 1 ? " line: " : " lines: ") << summary.Conformed
      << " conformed, " << summary.Missing << " missing, " << summary.Ignored << " ignored, "
      << summary.Duplicate << " duplicate; " << summary.KeysGiven() << " of " << summary.KeysTotal
      << " keys of ";
  if (Reference.File) {
    Out << "the key list in \"" << Visible(*Reference.File) << '"';
  } else {
    Out << "key list " << BuiltInKeyListVersion();
  }
  if (Style.Texts) {
    Out << "; texts against \"" << Visible(Style.Texts->Path()) << "\": " << summary.Empty
        << " empty, " << summary.Placeholders << " placeholders, " << summary.Edges << " edges, "
        << summary.Untranslated << " untranslated";
  }
  Out << '\n';
}

}  // namespace kestrine
