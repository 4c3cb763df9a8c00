/*
 * Records what the check run sends to its main view in plain public members, with no window
 * involved. Titles, labels and pane rows are turned into UTF-8 on the way in, so tests can compare
 * them with ordinary strings. The dialog and the reference names work the other way: they hand
 * back values stored at construction, which a test may change before the run.
 */
#include "fake_main_view.h"

#include "built_in_names.h"
#include "shown_text.h"

namespace kestrine::testing {

TFakeMainView::TFakeMainView(std::optional<std::string> path)
    : Panes{{TPane::Source, {"SourceMemo"}},
            {TPane::Conform, {"ConformMemo"}},
            {TPane::Missing, {"MissingMemo"}},
            {TPane::Ignore, {"IgnoreMemo"}},
            {TPane::Duplicate, {"DuplicateMemo"}}},
      DialogPath(std::move(path)),
      Names(BuiltInReferenceNames()) {}

void TFakeMainView::SetApplicationTitle(const TNarrowText& title) {
  ApplicationTitle = Utf8FromNarrow(title);
}

void TFakeMainView::SetCaption(const TNarrowText& caption) {
  Caption = Utf8FromNarrow(caption);
}

void TFakeMainView::SetLabel(TLabel label, const TNarrowText& text) {
  Labels[label] = Utf8FromNarrow(text);
}

void TFakeMainView::ClearPane(TPane pane) {
  Panes[pane].clear();
}

void TFakeMainView::AppendLines(TPane pane, const TPaneRows& rows) {
  // Split where the window's pane breaks lines, so that a row that became two
  // lines shows here too.
  const std::string text = ShownRows(rows, "\n");
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    // For the last line end is npos, and substr cuts the oversized length down to what is left.
    // Text "a\nb" gives "a", then "b"; empty text still adds one empty line.
    Panes[pane].push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

std::optional<std::string> TFakeMainView::ExecuteOpenDialog() {
  ++DialogRuns;
  return DialogPath;
}

void TFakeMainView::RequestQuit() {
  QuitRequested = true;
}

std::vector<TNarrowText> TFakeMainView::ReferenceNames() const {
  return Names;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Separators go between lines only, so no lines and a single empty line both give "".
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace kestrine::testing
