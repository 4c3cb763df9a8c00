#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kestrine {

// Plain ASCII is the same in UTF-8, in the code units and in narrow text, so
// conversions can pass it through untouched.
// Eight bytes at a time: it runs on every line that is read.
inline bool IsAscii(std::string_view bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  std::uint64_t any = 0;
  for (; left >= 8; next += 8, left -= 8) {
    std::uint64_t word;
    std::memcpy(&word, next, 8);
    any |= word;
  }
  for (; left > 0; ++next, --left) any |= static_cast<unsigned char>(*next);
  return (any & 0x8080808080808080u) == 0;
}

}  // namespace kestrine
