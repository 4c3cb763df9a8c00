/*
 * Turns the check's line events into pane rows and hands each to OnRow, which the derived writer
 * supplies. A line gives its Source row first, then at most one more row, by its verdict; the
 * missing rows wait for OnEnd, which calls OnPanesEnd last. Rows share one buffer, so OnRow must
 * copy what it keeps. Names are cached without a reset, so an object serves a single file's items.
 */
#include "report/pane_rows_report.h"

#include "pane_format.h"

namespace kestrine {

// The names as the window shows them, turned into UTF-8 once per file.
const std::string& TPaneRowsReport::ShownName(const TItems& items, std::int64_t index) {
  // Filled at the first duplicate or missing name, so a file with neither converts nothing.
  if (ShownNames.empty()) {
    ShownNames.reserve(items.Entries().size());
    for (const TItem& item : items.Entries()) ShownNames.push_back(Utf8FromNarrow(item.Name));
  }
  return ShownNames[static_cast<std::size_t>(index)];
}

inline void TPaneRowsReport::LineRows(const TPartedText& row, std::int64_t lineNumber,
                                      const TLineVerdict& verdict, const TItems& items) {
  OnRow(TPaneKind::Source, row);
  switch (verdict.Kind) {
    case TLineVerdict::NoKey:
      return;
    case TLineVerdict::Conformed:
      return OnRow(TPaneKind::Conform, row);
    case TLineVerdict::Ignored:
      return OnRow(TPaneKind::Ignore, row);
    case TLineVerdict::Duplicate:
      return DuplicateRow(lineNumber, verdict, items);
  }
}

void TPaneRowsReport::OnLine(std::int64_t lineIndex, const TPartedText& line,
                             const TLineVerdict& verdict, const TItems& items) {
  // The row formats put only ASCII around the text: they apply to UTF-8 as
  // they do to narrow text.
  const std::int64_t lineNumber = lineIndex + 1;
  if (!line.IsWhole()) return LongLineRows(lineNumber, line, verdict, items);
  Row.clear();
  AppendNumberedLine(Row, lineNumber, line.Whole());
  LineRows(Row, lineNumber, verdict, items);
}

void TPaneRowsReport::LongLineRows(std::int64_t lineNumber, const TPartedText& line,
                                   const TLineVerdict& verdict, const TItems& items) {
  TRowPrefix room;
  const std::string_view prefix = NumberedLinePrefix(room, lineNumber);
  // The row borrows the prefix and the line, so it holds only until this call returns; a conformed
  // or ignored line may be walked twice, once per pane.
  const TLongText row = [prefix, &line](const TPartSink& take) {
    take(prefix);
    line.ForEachPart(take);
  };
  LineRows(row, lineNumber, verdict, items);
}

void TPaneRowsReport::DuplicateRow(std::int64_t lineNumber, const TLineVerdict& verdict,
                                   const TItems& items) {
  const TItem& first = items[verdict.ItemIndex];
  Row.clear();
  AppendDuplicateLine(Row, first.LineIndex + 1, lineNumber, ShownName(items, verdict.ItemIndex));
  OnRow(TPaneKind::Duplicate, Row);
}

void TPaneRowsReport::OnEnd(const TItems& items, const TLintSummary& summary) {
  for (std::int64_t i = 0; i < items.ItemCount(); ++i) {
    if (items[i].Found) continue;
    Row.clear();
    AppendMissingLine(Row, ShownName(items, i));
    OnRow(TPaneKind::Missing, Row);
  }
  OnPanesEnd(summary);
}

}  // namespace kestrine
