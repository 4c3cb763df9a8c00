/*
 * Writes code points as UTF-8. Utf8FromUnits hands over each unit by itself, so a caller that
 * wants a surrogate pair as one character must combine it before calling AppendUtf8.
 */
#include "utf8_encoder.h"

namespace kestrine {

void AppendUtf8(std::string& out, char32_t codePoint) {
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) codePoint = 0xFFFD;
  const auto put = [&](unsigned value) { out += static_cast<char>(value); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    // U+3042 splits into 3, 1 and 2, giving E3 81 82.
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

std::string Utf8FromUnits(std::u16string_view units) {
  std::string text;
  text.reserve(units.size());
  for (const char16_t unit : units) AppendUtf8(text, unit);
  return text;
}

}  // namespace kestrine
