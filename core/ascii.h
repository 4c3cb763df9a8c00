#pragma once

#include <string_view>

namespace kestrine {

// Plain ASCII is the same in UTF-8, in the code units and in narrow text, so
// conversions can pass it through untouched.
inline bool IsAscii(std::string_view bytes) {
  unsigned char any = 0;
  for (char c : bytes) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

}  // namespace kestrine
