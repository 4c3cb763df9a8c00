/*
 * Does all its work at the end of a file, once it is known which keys were found: the lines gather
 * in one string, which goes out early only when a text fills a block.
 */
#include "report/template_report.h"

#include "check/missing_key_line.h"
#include "utf8_encoder.h"

namespace kestrine {

void TTemplateReport::OnEnd(const TItems& items, const TLintSummary& summary) {
  // Nothing at all is written then, not even the leading CR LF.
  if (summary.Count(TFindingKind::Missing) == 0) return;
  std::string lines;
  if (summary.UnreadBytes > 0) lines += "\r\n";
  for (std::int64_t i = 0; i < items.ItemCount(); ++i) {
    const TItem& item = items[i];
    if (item.Found || i == summary.UnfinishedLineGives) continue;
    AppendAsRead(lines, Utf8FromNarrow(item.Name));
    lines += '=';
    if (const TReferenceText* text = Texts ? Texts->Find(item.Name) : nullptr) {
      // A text too long to hold goes out as it is read.
      text->ForEachPart([&](std::u16string_view units) {
        AppendAsRead(lines, Utf8FromUnits(units));
        if (lines.size() < TOutputBuffer::kBlockSize) return;
        Out.Append(lines);
        Out.EndRecord();
        // What went out must not be written again by the final Append.
        lines.clear();
      });
    }
    lines += "\r\n";
  }
  Out.Append(lines);
  Out.EndRecord();
}

}  // namespace kestrine
