/*
 * Writes an array of hints for the lines of a checked document whose reference text differs from
 * their own. Each line with a key is placed by its end, filtered by the asked rows, then compared
 * with the text found for its key. The array is opened and closed in every case, so without
 * reference texts the answer is an empty array.
 */
#include "lsp/reference_hints.h"

#include <string>

#include "language_file_reader.h"
#include "lsp/protocol_json.h"
#include "lsp/reference_text_shown.h"
#include "lsp/row_index.h"
#include "utf8_character.h"

namespace kestrine {
namespace {

// The text's first length characters, and "…" when there were more.
std::string CutTo(const std::string& text, std::size_t length) {
  // Counts characters but cuts at bytes, so no character is split: "añbc" cut to 2 keeps three
  // bytes. A byte that starts no valid character counts as one, which keeps the loop moving.
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size() && characters < length; ++characters) {
    const auto character = Utf8CharacterAt(text, at);
    at += character ? character->Length : 1;
  }
  return at < text.size() ? text.substr(0, at) + "\xE2\x80\xA6" : text;
}

}  // namespace

void WriteReferenceHints(TJsonWriter& writer, const TDocumentView& document,
                         const TDocumentCheck& check, const TRange& asked,
                         const THintSettings& settings) {
  writer.StartArray();
  const TRowIndex rows(document.Text, document.Encoding);
  for (const TDocumentLine& line : check.Lines) {
    if (settings.Texts == nullptr || !line.Key || line.Key->empty()) continue;
    const TPosition end = rows.PositionOf(line.Bytes.To);
    // Only rows are compared, both ends included; the asked characters play no part.
    if (end.Line < asked.Start.Line || end.Line > asked.End.Line) continue;
    const TNarrowText narrowKey = NarrowFromUtf8(*line.Key);
    const std::string now = ReferenceTextShown(settings.Texts, narrowKey);
    if (now.empty()) continue;
    // A line without a text of its own compares as empty, so it gets a hint whenever there is a
    // reference text.
    const std::string_view text =
        line.TextBytes
            ? document.Text.substr(line.TextBytes->From, line.TextBytes->To - line.TextBytes->From)
            : std::string_view();
    if (text == now) continue;
    std::string tooltip = now;
    const std::string was = ReferenceTextShown(settings.TextsWas, narrowKey);
    if (!was.empty() && was != now) tooltip += "\nwas: " + was;
    writer.StartObject();
    writer.Key("position");
    WritePosition(writer, end);
    writer.Key("label");
    // Only the label is cut; the tooltip carries the whole text.
    WriteString(writer, CutTo(now, settings.Length));
    writer.Key("tooltip");
    WriteString(writer, tooltip);
    writer.Key("paddingLeft");
    writer.Bool(true);
    writer.EndObject();
  }
  writer.EndArray();
}

}  // namespace kestrine
