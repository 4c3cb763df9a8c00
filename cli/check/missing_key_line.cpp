/*
 * Writes a name and its text as UTF-8, passing both through AppendAsRead; the "=" and the line end
 * are added raw, since they must act as themselves.
 */
#include "check/missing_key_line.h"

#include "narrow_text.h"
#include "utf8_encoder.h"

namespace kestrine {

void AppendAsRead(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20) {
      out += c;
    } else {
      out += static_cast<char>(0xC0);
      // Below 0x20 the value fits the second byte's six bits: 0x0D gives C0 8D.
      out += static_cast<char>(0x80 | byte);
    }
  }
}

void AppendMissingKeyText(std::string& out, std::string_view name, const TReferenceText* text) {
  AppendAsRead(out, Utf8FromNarrow(name));
  out += '=';
  if (text) {
    text->ForEachPart(
        [&out](std::u16string_view units) { AppendAsRead(out, Utf8FromUnits(units)); });
  }
}

void AppendMissingKeyLine(std::string& out, std::string_view name, const TReferenceText* text) {
  AppendMissingKeyText(out, name, text);
  out += "\r\n";
}

}  // namespace kestrine
