/*
 * Sorts each line into text panes by its verdict as it comes, and lists the keys that were not
 * found at the end. The panes hold UTF-8, though lines are formatted as narrow text first.
 */
#include "pane_collector.h"

#include "narrow_text.h"
#include "pane_format.h"

namespace kestrine {
namespace {

void AppendNumbered(std::vector<std::string>& pane, std::int64_t lineNumber,
                    std::string_view line) {
  TNarrowText text;
  AppendNumberedLine(text, lineNumber, line);
  pane.push_back(Utf8FromNarrow(text));
}

}  // namespace

void TPaneCollector::OnLine(std::int64_t lineIndex, std::string_view line,
                            const TLineVerdict& verdict, const TItems& items) {
  const std::int64_t lineNumber = lineIndex + 1;
  AppendNumbered(Panes.Source, lineNumber, line);
  switch (verdict.Kind) {
    case TLineVerdict::NoKey:
      return;
    case TLineVerdict::Conformed:
      AppendNumbered(Panes.Conform, lineNumber, line);
      return;
    case TLineVerdict::Ignored:
      AppendNumbered(Panes.Ignore, lineNumber, line);
      return;
    case TLineVerdict::Duplicate: {
      const TItem& first = items[verdict.ItemIndex];
      TNarrowText text;
      AppendDuplicateLine(text, first.LineIndex + 1, lineNumber, first.Name);
      Panes.Duplicate.push_back(Utf8FromNarrow(text));
      return;
    }
  }
}

void TPaneCollector::OnEnd(const TItems& items, const TLintSummary&) {
  for (const TItem& item : items.Entries()) {
    // Found has to be final by now, so OnEnd must come after the last line.
    if (item.Found) continue;
    TNarrowText text;
    AppendMissingLine(text, item.Name);
    Panes.Missing.push_back(Utf8FromNarrow(text));
  }
}

}  // namespace kestrine
