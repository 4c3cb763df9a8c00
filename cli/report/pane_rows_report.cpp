#include "report/pane_rows_report.h"

#include "pane_format.h"

namespace kestrine {

// The names as the window shows them, turned into UTF-8 once per file.
const std::string& TPaneRowsReport::ShownName(const TItems& items, std::int64_t index) {
  if (ShownNames.empty()) {
    ShownNames.reserve(items.Entries().size());
    for (const TItem& item : items.Entries()) ShownNames.push_back(Utf8FromNarrow(item.Name));
  }
  return ShownNames[static_cast<std::size_t>(index)];
}

void TPaneRowsReport::OnLine(std::int64_t lineIndex, std::string_view utf8,
                             const TLineVerdict& verdict, const TItems& items) {
  // The row formats put only ASCII around the text: they apply to UTF-8 as
  // they do to narrow text.
  const std::int64_t lineNumber = lineIndex + 1;
  Row.clear();
  AppendNumberedLine(Row, lineNumber, utf8);
  OnRow(TPaneKind::Source, Row);
  switch (verdict.Kind) {
    case TLineVerdict::NoKey:
      return;
    case TLineVerdict::Conformed:
      OnRow(TPaneKind::Conform, Row);
      return;
    case TLineVerdict::Ignored:
      OnRow(TPaneKind::Ignore, Row);
      return;
    case TLineVerdict::Duplicate:
      return DuplicateRow(lineNumber, verdict, items);
  }
}

void TPaneRowsReport::OnLongLine(std::int64_t lineIndex, const TLongText& line,
                                 const TLineVerdict& verdict, const TItems& items) {
  const std::int64_t lineNumber = lineIndex + 1;
  TRowPrefix room;
  const std::string_view prefix = NumberedLinePrefix(room, lineNumber);
  OnLongRow(TPaneKind::Source, prefix, line);
  switch (verdict.Kind) {
    case TLineVerdict::NoKey:
      return;
    case TLineVerdict::Conformed:
      return OnLongRow(TPaneKind::Conform, prefix, line);
    case TLineVerdict::Ignored:
      return OnLongRow(TPaneKind::Ignore, prefix, line);
    case TLineVerdict::Duplicate:
      return DuplicateRow(lineNumber, verdict, items);
  }
}

void TPaneRowsReport::OnLongRow(TPaneKind pane, std::string_view prefix, const TLongText& text) {
  std::string row(prefix);
  text([&row](std::string_view part) { row.append(part); });
  OnRow(pane, row);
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
