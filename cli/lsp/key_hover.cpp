#include "lsp/key_hover.h"

#include "language_file_reader.h"
#include "lsp/markdown_code_span.h"
#include "lsp/reference_text_shown.h"
#include "narrow_text.h"

namespace kestrine {
std::optional<std::string> KeyHoverText(std::string_view text, std::size_t offset,
                                        const TDocumentCheck& check,
                                        const THoverSettings& settings) {
  const TDocumentLine* line = check.LineAt(offset);
  if (line == nullptr || !line->Key) return std::nullopt;
  const auto number = static_cast<std::int64_t>(line - check.Lines.data()) + 1;
  std::string hover = "**" + std::string(*line->Key) + "**";
  if (line->Verdict == TLineVerdict::Conformed) hover += ": conformed";
  for (const TDocumentFinding& finding : check.Findings) {
    if (finding.Line != number) continue;
    hover.append("\n\n").append(KindRow(finding.Kind).Name).append(": ").append(finding.Message);
  }
  const TNarrowText narrowKey = NarrowFromUtf8(*line->Key);
  if (const std::string now = ReferenceTextShown(settings.Texts, narrowKey); !now.empty()) {
    hover += "\n\nReference: " + MarkdownCodeSpan(now);
  }
  if (const std::string was = ReferenceTextShown(settings.TextsWas, narrowKey); !was.empty()) {
    hover += "\n\nWas: " + MarkdownCodeSpan(was);
  }
  if (line->TextBytes) {
    const std::string_view value =
        text.substr(line->TextBytes->From, line->TextBytes->To - line->TextBytes->From);
    const std::string shown = Utf8FromNarrow(NarrowFromUtf8(value));
    if (shown != value) hover += "\n\nShown on the device as: " + MarkdownCodeSpan(shown);
  }
  return hover;
}

}  // namespace kestrine
