// Searches over text that is mostly plain, eight bytes at a time: report
// texts are scanned for the few bytes that need more than a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kestrine {
namespace detail {

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Non-zero exactly when some byte of word is below n (n at most 0x80).
inline std::uint64_t BytesBelow(std::uint64_t word, std::uint8_t n) {
  return (word - kOnes * n) & ~word & kHighBits;
}

// Non-zero exactly when some byte of word is value.
inline std::uint64_t BytesEqual(std::uint64_t word, std::uint8_t value) {
  return BytesBelow(word ^ (kOnes * value), 1);
}

// The index of the first byte for which isSpecial holds, or text.size();
// wordHasSpecial says whether any of eight bytes might be one.
template <typename TWordTest, typename TByteTest>
std::size_t FindFirst(std::string_view text, TWordTest wordHasSpecial, TByteTest isSpecial) {
  std::size_t at = 0;
  for (; text.size() - at >= 8; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    if (wordHasSpecial(word)) break;
  }
  for (; at < text.size(); ++at) {
    if (isSpecial(static_cast<unsigned char>(text[at]))) return at;
  }
  return at;
}

}  // namespace detail

// The first control character (below 0x20, or DEL), or text.size().
inline std::size_t FirstControl(std::string_view text) {
  return detail::FindFirst(
      text,
      [](std::uint64_t word) {
        return (detail::BytesBelow(word, 0x20) | detail::BytesEqual(word, 0x7F)) != 0;
      },
      [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; });
}

// The first byte a JSON string must escape (below 0x20, '"' or '\'), or
// text.size().
inline std::size_t FirstJsonEscape(std::string_view text) {
  return detail::FindFirst(
      text,
      [](std::uint64_t word) {
        return (detail::BytesBelow(word, 0x20) | detail::BytesEqual(word, '"') |
                detail::BytesEqual(word, '\\')) != 0;
      },
      [](unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; });
}

}  // namespace kestrine
