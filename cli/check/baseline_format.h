// What the baseline's writer and reader share: its first line and its hex
// digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrine {

constexpr std::string_view kBaselineHeader = "# kestrine-lint baseline 1";
constexpr std::string_view kBaselineHeaderStart = "# kestrine-lint baseline ";

// The low digits of value, most significant first, in lower case.
inline void AppendHex(std::string& out, std::uint64_t value, int digits) {
  constexpr char kDigits[] = "0123456789abcdef";
  for (int i = digits - 1; i >= 0; --i) out += kDigits[(value >> (4 * i)) & 0xF];
}

inline int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace kestrine
