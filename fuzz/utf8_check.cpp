/*
 * Walks the text one sequence at a time: the lead byte fixes the length and the range of the
 * second byte, and further bytes must lie in 80 to BF. Empty text passes.
 */
#include "utf8_check.h"

namespace kestrine::fuzz {

bool IsWellFormedUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned b0 = static_cast<unsigned char>(text[i]);
    std::size_t length;
    unsigned low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (b0 < 0x80) {
      length = 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      // E0 80 to E0 9F would spell values below U+0800, which fit in two bytes.
      if (b0 == 0xE0) low = 0xA0;
      // ED A0 and up would spell the surrogates, from U+D800.
      if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      if (b0 == 0xF0) low = 0x90;
      if (b0 == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // Checked before the loop below, which reads up to length - 1 bytes ahead.
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned b = static_cast<unsigned char>(text[i + k]);
      if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace kestrine::fuzz
