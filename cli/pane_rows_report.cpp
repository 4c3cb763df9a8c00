/*
 * Turns each line's verdict into pane rows: a line goes to Source first and then to at most one of
 * Conform, Ignore or Duplicate, while the Missing rows come only in OnEnd, from the items still
 * not found.
 */
#include "pane_rows_report.h"

#include "ascii.h"
#include "pane_format.h"

namespace kestrine {

// The view handed to OnRow points into Narrow or Utf8, which later rows overwrite, so OnRow has to
// use or copy it before it returns.
void TPaneRowsReport::Row(TPaneKind pane) {
  // Plain ASCII narrow text is its own UTF-8.
  if (IsAscii(Narrow)) {
    OnRow(pane, Narrow);
    return;
  }
  Utf8 = Utf8FromNarrow(Narrow);
  OnRow(pane, Utf8);
}

void TPaneRowsReport::OnLine(std::int64_t lineIndex, std::string_view line,
                             const TLineVerdict& verdict, const TItems& items) {
  const std::int64_t lineNumber = lineIndex + 1;
  Narrow.clear();
  AppendNumberedLine(Narrow, lineNumber, line);
  Row(TPaneKind::Source);
  switch (verdict.Kind) {
    case TLineVerdict::NoKey:
      return;
    case TLineVerdict::Conformed:
      Row(TPaneKind::Conform);
      return;
    case TLineVerdict::Ignored:
      Row(TPaneKind::Ignore);
      return;
    case TLineVerdict::Duplicate: {
      const TItem& first = items[verdict.ItemIndex];
      Narrow.clear();
      AppendDuplicateLine(Narrow, first.LineIndex + 1, lineNumber, first.Name);
      Row(TPaneKind::Duplicate);
      return;
    }
  }
}

void TPaneRowsReport::OnEnd(const TItems& items, const TLintSummary& summary) {
  for (const TItem& item : items.Entries()) {
    if (item.Found) continue;
    Narrow.clear();
    AppendMissingLine(Narrow, item.Name);
    Row(TPaneKind::Missing);
  }
  OnPanesEnd(summary);
}

}  // namespace kestrine
