#pragma once

#include <cstdint>
#include <string_view>

#include "byte_scan.h"

namespace kestrine {

// Plain ASCII is the same in UTF-8, in the code units and in narrow text, so
// conversions can pass it through untouched.
// Eight bytes at a time: it runs on every line that is read.
inline bool IsAscii(std::string_view bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  std::uint64_t any = 0;
  for (; left >= 8; next += 8, left -= 8) any |= LoadWord(next);
  for (; left > 0; ++next, --left) any |= static_cast<unsigned char>(*next);
  return HighBytes(any) == 0;
}

// The same for 16-bit code units.
inline bool IsAscii(std::u16string_view units) {
  char16_t any = 0;
  for (const char16_t unit : units) any |= unit;
  return any < 0x80;
}

// How many bytes at the start of bytes are plain ASCII.
inline std::size_t AsciiPrefixLength(std::string_view bytes) {
  std::size_t at = 0;
  for (; bytes.size() - at >= 8; at += 8) {
    if (HighBytes(LoadWord(bytes.data() + at)) != 0) break;
  }
  while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80) ++at;
  return at;
}

}  // namespace kestrine
