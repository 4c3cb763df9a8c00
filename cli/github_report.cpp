/*
 * Turns each finding into one workflow command and writes it as soon as it is found. Message and
 * property values share one escaping routine, which treats ":" and "," differently for the two.
 */
#include "github_report.h"

namespace kestrine {
namespace {

// Each input byte is looked at once, so a "%" that was just added is not escaped again: "5%" with
// a line feed gives "5%25%0A".
void AppendEscaped(std::string& out, std::string_view text, bool property) {
  for (const char c : text) {
    switch (c) {
      case '%':
        out += "%25";
        break;
      case '\r':
        out += "%0D";
        break;
      case '\n':
        out += "%0A";
        break;
      case ':':
        out += property ? "%3A" : ":";
        break;
      case ',':
        out += property ? "%2C" : ",";
        break;
      default:
        out += c;
    }
  }
}

}  // namespace

void AppendCommandData(std::string& out, std::string_view text) {
  AppendEscaped(out, text, false);
}

void AppendCommandProperty(std::string& out, std::string_view text) {
  AppendEscaped(out, text, true);
}

void TGithubReport::OnFinding(const TFindingView& finding) {
  const bool fails = FailOn.Fails(finding.Kind);
  if (Quiet && !fails) return;
  // Failing is tested first, so a note-level kind that FailOn covers becomes an error.
  Line = fails ? "::error " : IsNoteLevel(finding.Kind) ? "::notice " : "::warning ";
  if (HasFile) {
    Line += "file=";
    AppendCommandProperty(Line, Path);
    // The comma needs no check for what follows, since a title always comes last.
    Line += ',';
  }
  if (finding.Line) Line += "line=" + std::to_string(*finding.Line) + ',';
  if (finding.Line && finding.Column) Line += "col=" + std::to_string(*finding.Column) + ',';
  Line += "title=";
  AppendCommandProperty(Line, FindingKindTitle(finding.Kind));
  Line += "::";
  AppendCommandData(Line, finding.Message);
  Line += '\n';
  Out << Line;
}

}  // namespace kestrine
