/*
 * Records each pane twice, as exact rows and as shown text, and both are changed together by
 * clearing and appending. The path and the names given at construction are handed back unchanged
 * when asked for.
 */
#include "recording_main_view.h"

#include "shown_text.h"

namespace kestrine::fuzz {

// Each pane starts with one row holding a name, so a run that appends without clearing first
// leaves that row visible in the record.
TRecordingMainView::TRecordingMainView(std::string path, std::vector<TNarrowText> names)
    : Panes{{TPane::Source, {"SourceMemo"}},
            {TPane::Conform, {"ConformMemo"}},
            {TPane::Missing, {"MissingMemo"}},
            {TPane::Ignore, {"IgnoreMemo"}},
            {TPane::Duplicate, {"DuplicateMemo"}}},
      Shown{{TPane::Source, "SourceMemo"},
            {TPane::Conform, "ConformMemo"},
            {TPane::Missing, "MissingMemo"},
            {TPane::Ignore, "IgnoreMemo"},
            {TPane::Duplicate, "DuplicateMemo"}},
      Path(std::move(path)),
      Names(std::move(names)) {}

void TRecordingMainView::ClearPane(TPane pane) {
  Panes[pane].clear();
  Shown[pane].clear();
}

void TRecordingMainView::AppendLines(TPane pane, const TPaneRows& rows) {
  std::vector<TNarrowText>& kept = Panes[pane];
  for (std::size_t i = 0; i < rows.Count(); ++i) kept.emplace_back(rows.Row(i));
  std::string& text = Shown[pane];
  // The separator goes between batches, not after them: "a" followed by a batch shown as "b"
  // becomes "a\nb".
  if (!text.empty()) text += '\n';
  text += ShownRows(rows, "\n");
}

std::optional<std::string> TRecordingMainView::ExecuteOpenDialog() {
  ++DialogRuns;
  return Path;
}

}  // namespace kestrine::fuzz
