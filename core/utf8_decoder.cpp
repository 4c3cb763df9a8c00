/*
 * Turns the raw bytes of a line into 16-bit units. The decoding itself is in DecodeLineInto;
 * DecodeWholeCharactersInto first steps from lead byte to lead byte to find where the last whole
 * character ends, so Utf8StepLength must agree with the steps of the decoding loop.
 */
#include "utf8_decoder.h"

namespace kestrine {
std::u16string DecodeLine(std::string_view raw) {
  std::u16string units;
  DecodeLineInto(raw, units);
  return units;
}

// Hot: every line that is not ASCII is decoded.
[[gnu::hot]] void DecodeLineInto(std::string_view raw, std::u16string& units) {
  const std::size_t count = raw.size();
  // Never more units than bytes: written in place, then cut to what was made.
  units.resize(count);
  char16_t* const first = units.data();
  char16_t* out = first;
  const auto byteAt = [&](std::size_t i) -> unsigned {
    return i < count ? static_cast<unsigned char>(raw[i]) : 0u;
  };
  std::size_t i = 0;
  while (i < count) {
    const unsigned b0 = static_cast<unsigned char>(raw[i]);
    unsigned unit;
    std::size_t step;
    if (b0 < 0x80) {
      unit = b0;
      step = 1;
    } else if (b0 >= 0xC0 && b0 <= 0xDF) {
      // C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
      unit = ((b0 & 0x1Fu) << 6) | (byteAt(i + 1) & 0x3Fu);
      step = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      unit = ((b0 & 0x0Fu) << 12) | ((byteAt(i + 1) & 0x3Fu) << 6) | (byteAt(i + 2) & 0x3Fu);
      step = 3;
    } else {
      unit = u'?';
      step = 4;
    }
    // A 0x00 byte gives 0 as well as an overlong form such as C0 80, and both are dropped.
    if (unit != 0) *out++ = static_cast<char16_t>(unit);
    i += step;
  }
  units.resize(static_cast<std::size_t>(out - first));
}

std::size_t DecodeWholeCharactersInto(std::string_view raw, std::u16string& units) {
  std::size_t whole = 0;
  while (whole < raw.size()) {
    const std::size_t length = Utf8StepLength(static_cast<unsigned char>(raw[whole]));
    // With E3 81 left at the end, three bytes are wanted and two are there, so both stay
    // uncounted.
    if (length > raw.size() - whole) break;
    whole += length;
  }
  DecodeLineInto(raw.substr(0, whole), units);
  return whole;
}

}  // namespace kestrine
