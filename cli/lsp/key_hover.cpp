#include "lsp/key_hover.h"

#include <algorithm>

#include "language_file_reader.h"
#include "lsp/key_rows.h"
#include "lsp/reference_text_shown.h"
#include "narrow_text.h"
#include "report/json_writer.h"
#include "utf8_encoder.h"

namespace kestrine {
namespace {

std::string Quoted(std::string_view text) {
  return "`` " + std::string(text) + " ``";
}

}  // namespace

std::optional<std::string> KeyHoverText(const THoverPlace& place,
                                        const std::vector<TDocumentFinding>& findings,
                                        const THoverSettings& settings) {
  const std::optional<TKeyRow> row = KeyRowAt(place.Text, place.Position.Line, place.Encoding);
  if (!row) return std::nullopt;
  const std::string_view text = place.Text;
  const std::string_view key = row->Key;
  const std::string_view value = row->Value;
  const std::size_t rowStart = row->Start;
  // The check's line that the row starts or stands in.
  const auto line =
      static_cast<std::int64_t>(std::count(text.begin(), text.begin() + rowStart, '\r')) + 1;

  std::string hover = "**" + std::string(key) + "**";
  bool sorted = false;  // as unknown or repeated
  std::string found;
  for (const TDocumentFinding& finding : findings) {
    if (finding.Line != line) continue;
    found.append("\n\n").append(KindRow(finding.Kind).Name).append(": ").append(finding.Message);
    sorted =
        sorted || finding.Kind == TFindingKind::Ignored || finding.Kind == TFindingKind::Duplicate;
  }
  const TNarrowText narrowKey = NarrowFromUtf8(key);
  const bool known = settings.Reference != nullptr &&
                     std::find(settings.Reference->Names.begin(), settings.Reference->Names.end(),
                               narrowKey) != settings.Reference->Names.end();
  if (!sorted && known) hover += ": conformed";
  hover += found;
  if (const std::string now = ReferenceTextShown(settings.Texts, narrowKey); !now.empty()) {
    hover += "\n\nReference: " + Quoted(now);
  }
  if (const std::string was = ReferenceTextShown(settings.TextsWas, narrowKey); !was.empty()) {
    hover += "\n\nWas: " + Quoted(was);
  }
  const std::string shown = Utf8FromNarrow(NarrowFromUtf8(value));
  if (shown != value) hover += "\n\nShown on the device as: " + Quoted(shown);
  return hover;
}

}  // namespace kestrine
