/*
 * Builds the names by which messages show a code point, a character or a raw byte; CharacterName
 * falls back on CodePointName where the character itself would not be seen.
 */
#include "check/unicode_text.h"

#include <cstdio>

namespace kestrine {

std::string CodePointName(char32_t codePoint) {
  // The longest result, "U+" with eight hex digits and the terminator, takes 11 of the 16 bytes.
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
