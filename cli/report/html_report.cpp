/*
 * Writes the run as one HTML page while the findings arrive. OnFinding collects each finding in
 * the group of its kind, because a file's section shows its counts first and then its findings by
 * kind. OnEnd or FileNotRead writes that section, empties the groups and adds the file's row to
 * Rows, which waits until EndRun puts the table together. The calls therefore go StartRun, then
 * for each file StartFile, its findings and one of OnEnd or FileNotRead, and EndRun last.
 */
#include "report/html_report.h"

#include "report/finding_words.h"

#include <fmt/format.h>

#include "check/finding_kinds.h"
#include "report/json_writer.h"
#include "shown_text.h"

namespace kestrine {
namespace {

// The page is a column whose overview, written last, is shown first.
constexpr std::string_view kStyle =
    "body{font-family:system-ui,sans-serif;margin:2em;color:#222;display:flex;"
    "flex-direction:column}"
    "h1{order:-2}.overview{order:-1}"
    "table{border-collapse:collapse}"
    "th,td{padding:.25em .5em;border-bottom:1px solid #ddd;text-align:right;white-space:nowrap}"
    "table.files{font-size:.9em}"
    "th:first-child,td:first-child{text-align:left}"
    ".bar{display:inline-block;width:6em;height:.8em;background:#eee;margin-right:.5em;"
    "vertical-align:middle}"
    ".given{height:100%;background:#2a7}"
    ".error{color:#b00}"
    "details{margin:.3em 0}summary{cursor:pointer;font-weight:bold}"
    ".fails>summary{color:#b00}.stale{background:#fff6d6}"
    "ol{list-style:none;padding-left:0}"
    "li{padding:.15em 0;border-bottom:1px solid #f0f0f0}"
    ".line{display:inline-block;min-width:4em;color:#666}"
    ".keys{word-spacing:.5em;line-height:1.5}"
    ".accepted,.suppressed{color:#888}li.accepted::after{content:\" (accepted)\"}";

// Whether the page shows a column for the kind: the kinds a file's summary
// counts, when the run can find them.
bool HasColumn(const TReportSettings& settings, const TFindingKindRow& row) {
  // The null check comes first and also covers the callers, which call row.Counter without a test
  // of their own.
  return row.Counter != nullptr && ReportsKind(settings, row);
}

// The class of a finding set aside.
std::string_view SetAsideClass(const TFindingView& finding) {
  // Ask only for a finding that is set aside: whatever is not accepted is called suppressed here.
  // One that is both gets "accepted".
  return finding.Accepted ? "accepted" : "suppressed";
}

// Text known to be UTF-8 as HTML shows it, handed to append a piece at a time:
// runs that need nothing as they are, markup escaped, a control character as
// its symbol (U+2400 + its code, DEL U+2421), as the text report shows it.
template <typename TAppend>
void ForEachHtmlPiece(std::string_view utf8, TAppend&& append) {
  // The bytes before done are already handed over; those from done up to i are a run that needs no
  // change.
  std::size_t done = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Going byte by byte is enough: in UTF-8 every byte of a longer character is 0x80 or above, so
    // none is taken for markup or a control character.
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const char* escaped = nullptr;
    // The first two bytes that U+2400 to U+243F share in UTF-8. The third is filled in below, and
    // the last stays 0 to end the string.
    char symbol[4] = {'\xE2', '\x90', 0, 0};
    switch (byte) {
      case '&':
        escaped = "&amp;";
        break;
      case '<':
        escaped = "&lt;";
        break;
      case '>':
        escaped = "&gt;";
        break;
      case '"':
        escaped = "&quot;";
        break;
      case '\'':
        escaped = "&#39;";
        break;
      default:
        // This continues the for loop, past the appends below, so the byte joins the current run.
        if (byte >= 0x20 && byte != 0x7F) continue;
        // A tab, 0x09, gives 0x89 and so U+2409; DEL gives 0x80 + 0x21 = 0xA1 and so U+2421. Line
        // breaks become symbols as well.
        symbol[2] = static_cast<char>(0x80 + (byte == 0x7F ? 0x21 : byte));
        escaped = symbol;
    }
    // The run is empty when two escaped bytes stand side by side, so append has to accept an empty
    // piece.
    append(utf8.substr(done, i - done));
    append(std::string_view(escaped));
    done = i + 1;
  }
  append(utf8.substr(done));
}

// AppendHtml for text known to be UTF-8, as every finding's message is.
void AppendHtmlUtf8(TOutputBuffer& out, std::string_view utf8) {
  ForEachHtmlPiece(utf8, [&out](std::string_view piece) { out.Append(piece); });
}

}  // namespace

// For texts not known to be UTF-8, such as paths and error messages: the escaping relies on valid
// UTF-8, so ValidUtf8 comes first.
void AppendHtml(TOutputBuffer& out, std::string_view text) {
  AppendHtmlUtf8(out, ValidUtf8(text));
}

THtmlReport::THtmlReport(TOutputBuffer& out, const TReportSettings& settings)
    : Out(out), Settings(settings) {}

void THtmlReport::StartRun() {
  // The body stays open here; EndRun closes it.
  Out.Append(
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<title>kestrine-lint report</title><style>");
  Out.Append(kStyle);
  Out.Append("</style></head><body>\n<h1>kestrine-lint report</h1>\n");
  Out.EndRecord();
}

void THtmlReport::StartFile(const TLintInput& input) {
  Words.StartFile();
  // Raised before anything is written, so the first file is "file-1". The section's id and the
  // link in the table's row both use this number and have to agree.
  ++FileNumber;
  // Escaped once for both the section's heading and the table's row, which append it without
  // escaping it again.
  ShownPath.clear();
  ForEachHtmlPiece(ValidUtf8(input.DisplayName()),
                   [this](std::string_view piece) { ShownPath.append(piece); });
}

void THtmlReport::OnFinding(const TFindingView& finding) {
  TKindGroup& group = Groups[KindIndex(finding.Kind)];
  ++group.Count;
  TOutputBuffer& items = group.Items;
  // Missing keys, and texts left as the reference's, are many and alike:
  // their keys alone make one list.
  if (KindRow(finding.Kind).ListedByKey) {
    // Count already includes this finding, so the first key gets no space before it.
    if (group.Count > 1) items.Put(' ');
    if (finding.SetAside()) items.AppendAll({"<span class=\"", SetAsideClass(finding), "\">"});
    if (finding.Args.Key) AppendHtmlUtf8(items, finding.Args.Key->Text);
    if (finding.SetAside()) items.Append("</span>");
    items.EndRecord();
    return;
  }
  if (finding.SetAside()) {
    items.AppendAll({"<li class=\"", SetAsideClass(finding), "\"><span class=\"line\">"});
  } else {
    items.Append("<li><span class=\"line\">");
  }
  // The span is written even without a line number: its minimum width in the style keeps the words
  // aligned with the other rows.
  if (finding.Line) items.AppendNumber(*finding.Line);
  items.Append("</span> ");
  AppendHtmlUtf8(items, Words.Of(finding));
  if (finding.Suppressed) {
    Mark.clear();
    AppendSetAsideMark(Mark, finding, TWordsStyle::Exact);
    AppendHtmlUtf8(items, Mark);
  }
  items.Append("</li>\n");
  items.EndRecord();
}

// Leaves the section open for OnEnd or FileNotRead, which close it after the groups.
void THtmlReport::StartSection() {
  Out.Format("<section id=\"file-{}\"><h2>", FileNumber);
  Out.Append(ShownPath);
  Out.Append("</h2>\n");
}

// Each kind found, in the table's order, as a folded group; then every group
// is empty for the next file.
void THtmlReport::WriteGroups() {
  for (const TFindingKindRow& row : FindingKinds) {
    TKindGroup& group = Groups[KindIndex(row.Kind)];
    // OnFinding raises Count whenever it writes to Items, so a group with a count of 0 has nothing
    // waiting that would have to be moved.
    if (group.Count == 0) continue;
    const bool keys = row.ListedByKey;
    Out.AppendAll({"<details class=\"", row.Name,
                   Settings.FailOn.Fails(row.Kind) ? " fails\"><summary>" : "\"><summary>",
                   row.Name, " "});
    Out.AppendNumber(group.Count);
    Out.Append(keys ? "</summary><p class=\"keys\">" : "</summary><ol>\n");
    // Items is drained first so that its last rows are in the spill when that is moved; left
    // behind, they would turn up under the next file.
    group.Items.Drain();
    group.Spill.MoveTo(Out);
    Out.Append(keys ? "</p></details>\n" : "</ol></details>\n");
    Out.EndRecord();
    group.Count = 0;
  }
}

void THtmlReport::OnEnd(const TItems&, const TLintSummary& summary) {
  StartSection();
  Out.Format("<p class=\"counts\">{} {}; {} of {} keys given", summary.Lines,
             summary.Lines == 1 ? "line" : "lines", summary.KeysGiven(), summary.KeysTotal);
  // Sets the first count off with a semicolon and the later ones with commas, however many kinds
  // are passed over.
  char separator = ';';
  for (const TFindingKindRow& row : FindingKinds) {
    if (!HasColumn(Settings, row) || !CountsTell(row, summary)) continue;
    Out.Format("{} {} {}", separator, row.Counter(summary), row.Name);
    separator = ',';
  }
  if (Settings.Baseline) Out.Format("; {} accepted", summary.Accepted);
  if (summary.IgnoreComments > 0) Out.Format("; {} suppressed", summary.Suppressed);
  Out.Append("</p>\n");
  WriteGroups();
  Out.Append("</section>\n");
  Out.EndRecord();

  // Without any keys the share is set to 0 and nothing is divided. With 2 of 3 keys given it is
  // 66.66..., written as "66.7%".
  const double given = summary.KeysTotal > 0 ? 100.0 * static_cast<double>(summary.KeysGiven()) /
                                                   static_cast<double>(summary.KeysTotal)
                                             : 0.0;
  Rows.Format("<tr class=\"{}\"><td><a href=\"#file-{}\">",
              Settings.FailOn.Fails(summary) ? "fails" : "passes", FileNumber);
  Rows.Append(ShownPath);
  Rows.Format(
      "</a></td><td class=\"coverage\"><span class=\"bar\"><span class=\"given\" "
      "style=\"display:block;width:{:.1f}%\"></span></span><span class=\"keys\">{} of "
      "{}</span></td><td>{}</td>",
      given, summary.KeysGiven(), summary.KeysTotal, summary.Lines);
  // The cells follow the same table with the same test as the headings in EndRun, with the
  // accepted column last. A change to one needs the same change in the other, or the numbers stand
  // under the wrong heading. Counts of 0 are written too, to keep the place.
  for (const TFindingKindRow& row : FindingKinds) {
    if (!HasColumn(Settings, row)) continue;
    Rows.Format("<td class=\"count\" data-kind=\"{}\">{}</td>", row.Name, row.Counter(summary));
  }
  if (Settings.Baseline) {
    Rows.Format("<td class=\"count\" data-kind=\"accepted\">{}</td>", summary.Accepted);
  }
  Rows.Append("</tr>\n");
  Rows.EndRecord();
}

void THtmlReport::FileNotRead(const TLintInput&, const std::string& message) {
  // What was found before the file failed stays, under its reason.
  StartSection();
  Out.Append("<p class=\"error\">");
  AppendHtml(Out, message);
  Out.Append("</p>\n");
  WriteGroups();
  Out.Append("</section>\n");
  Out.EndRecord();
  // A file that failed comes without a summary, so its message fills the row where the counts
  // would be.
  Rows.Format("<tr class=\"error\"><td><a href=\"#file-{}\">", FileNumber);
  Rows.Append(ShownPath);
  Rows.Append("</a></td><td colspan=\"99\" class=\"error\">");
  AppendHtml(Rows, message);
  Rows.Append("</td></tr>\n");
  Rows.EndRecord();
}

// The number of files, the exit status and the complete rows are known only now, which is why the
// table comes after the sections in the page's source.
void THtmlReport::EndRun(int exitStatus) {
  Out.Append("<div class=\"overview\"><p class=\"about\">");
  Out.Format("{} {}; ", FileNumber, FileNumber == 1 ? "file" : "files");
  const TReferenceList& reference = Settings.Reference;
  if (reference.File) {
    Out.Append("the key list in ");
    AppendHtml(Out, *reference.File);
  } else {
    Out.Append("key list ");
    AppendHtml(Out, BuiltInKeyListVersion());
  }
  if (Settings.Texts) {
    Out.Append("; texts against ");
    AppendHtml(Out, Settings.Texts->Path());
    if (Settings.TextsWas) {
      Out.Append(" (was ");
      AppendHtml(Out, Settings.TextsWas->Path());
      Out.Append(")");
    }
  }
  Out.Format("; exit status {}; ", exitStatus);
  AppendHtml(Out, Settings.VersionLine);
  Out.Append("</p>\n");
  Out.Append("<table class=\"files\"><thead><tr><th>File</th><th>Keys given</th><th>Lines</th>");
  for (const TFindingKindRow& row : FindingKinds) {
    if (!HasColumn(Settings, row)) continue;
    Out.AppendAll({"<th>", row.Name, "</th>"});
  }
  if (Settings.Baseline) Out.Append("<th>accepted</th>");
  Out.Append("</tr></thead><tbody>\n");
  // Drained before the move, as in WriteGroups, or the last files could be absent from the table.
  Rows.Drain();
  RowSpill.MoveTo(Out);
  Out.Append("</tbody></table></div>\n</body></html>\n");
  Out.EndRecord();
}

}  // namespace kestrine
