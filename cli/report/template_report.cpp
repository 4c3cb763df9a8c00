#include "report/template_report.h"

#include "utf8_encoder.h"

namespace kestrine {
namespace {

// A control character reaches a key or text only through an overlong form in
// a file (C0 8D is a carriage return); written as itself it would end the line
// or be dropped from it, so it is written in that two-byte form again.
void AppendAsRead(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20) {
      out += c;
    } else {
      out += static_cast<char>(0xC0);
      out += static_cast<char>(0x80 | byte);
    }
  }
}

}  // namespace

void TTemplateReport::OnEnd(const TItems& items, const TLintSummary& summary) {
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
        lines.clear();
      });
    }
    lines += "\r\n";
  }
  Out.Append(lines);
  Out.EndRecord();
}

}  // namespace kestrine
