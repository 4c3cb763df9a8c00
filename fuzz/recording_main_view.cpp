#include "recording_main_view.h"

namespace kestrine::fuzz {

TRecordingMainView::TRecordingMainView(std::string path, std::vector<TNarrowText> names)
    : Panes{{TPane::Source, "SourceMemo"},
            {TPane::Conform, "ConformMemo"},
            {TPane::Missing, "MissingMemo"},
            {TPane::Ignore, "IgnoreMemo"},
            {TPane::Duplicate, "DuplicateMemo"}},
      Path(std::move(path)),
      Names(std::move(names)) {}

void TRecordingMainView::AppendLines(TPane pane, const TNarrowText& lines) {
  TNarrowText& text = Panes[pane];
  if (!text.empty()) text += '\n';
  text += lines;
}

std::optional<std::string> TRecordingMainView::ExecuteOpenDialog() {
  ++DialogRuns;
  return Path;
}

}  // namespace kestrine::fuzz
