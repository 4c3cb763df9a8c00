// The one rule for well-formed UTF-8: a character is the shortest form of a
// code point up to U+10FFFF that is not a surrogate.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kestrine {

struct TUtf8Character {
  char32_t CodePoint;
  std::size_t Length;  // in bytes, 1 to 4
};

// The well-formed character that starts at bytes[at], or none when the bytes
// there are not one (at is within bytes).
inline std::optional<TUtf8Character> Utf8CharacterAt(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return TUtf8Character{lead, 1};
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                                                            : 0;
  if (length == 0 || bytes.size() - at < length) return std::nullopt;
  char32_t code = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (byte(k) & 0x3Fu);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return std::nullopt;
  }
  return TUtf8Character{code, length};
}

}  // namespace kestrine
