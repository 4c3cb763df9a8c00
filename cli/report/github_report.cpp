/*
 * Builds each finding's command in the reused Line buffer and hands it to Out as one record.
 * StartFile prepares the file property that OnFinding puts into every command, so it has to come
 * before the file's findings. The path and the title are escaped as properties and the words as
 * data, so that a separator or line break in them cannot end a field early.
 */
#include "report/github_report.h"

#include "report/finding_words.h"

namespace kestrine {
namespace {

// One pass over the bytes, so the "%" of an escape is not escaped again: "a:b%" gives "a%3Ab%25"
// as a property and "a:b%25" as data.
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

void TGithubReport::StartFile(const TLintInput& input) {
  Words.StartFile();
  FileProperty.clear();
  if (input.IsStandardInput()) return;
  FileProperty = "file=";
  AppendCommandProperty(FileProperty, input.Path);
  FileProperty += ',';
}

void TGithubReport::OnFinding(const TFindingView& finding) {
  if (finding.SetAside() && !ShowAccepted) return;
  // A finding set aside never fails: it is told, not warned of.
  switch (finding.SetAside() ? TFindingLevel::Note : FailOn.LevelOf(finding.Kind)) {
    case TFindingLevel::Error:
      Line = "::error ";
      break;
    case TFindingLevel::Warning:
      Line = "::warning ";
      break;
    case TFindingLevel::Note:
      Line = "::notice ";
      break;
  }
  // Each property brings its own comma, so title can follow whichever of them are there.
  Line += FileProperty;
  if (finding.Line) Line += "line=" + std::to_string(*finding.Line) + ',';
  if (finding.Line && finding.Column) Line += "col=" + std::to_string(*finding.Column) + ',';
  Line += "title=";
  AppendCommandProperty(Line, KindRow(finding.Kind).Title);
  Line += "::";
  AppendCommandData(Line, Words.Of(finding));
  if (finding.Suppressed) {
    Mark.clear();
    AppendSetAsideMark(Mark, finding, TWordsStyle::Exact);
    AppendCommandData(Line, Mark);
  }
  Line += '\n';
  Out.Append(Line);
  Out.EndRecord();
}

}  // namespace kestrine
