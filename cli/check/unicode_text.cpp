#include "check/unicode_text.h"

#include <cstdio>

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

std::string CodePointName(char32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
  return text;
}

std::string CharacterName(char32_t codePoint) {
  const bool invisible = (codePoint >= 0x7F && codePoint <= 0xA0) || codePoint == 0xAD ||
                         (codePoint >= 0x2000 && codePoint <= 0x200F) ||
                         (codePoint >= 0x2028 && codePoint <= 0x202F) ||
                         (codePoint >= 0x205F && codePoint <= 0x206F) || codePoint == 0x3000 ||
                         codePoint == 0xFEFF;
  if (invisible) return CodePointName(codePoint);
  std::string name = "'";
  AppendUtf8(name, codePoint);
  return name + "' (" + CodePointName(codePoint) + ")";
}

std::string ByteName(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte));
  return text;
}

}  // namespace kestrine
