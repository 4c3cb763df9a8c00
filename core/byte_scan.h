// Searches over text that is mostly plain, sixteen bytes at a time where the
// processor compares them at once (SSE2: every x86-64), else eight at a time:
// the reader scans every line for the few bytes that matter, and reports scan
// their texts for the few bytes that need more than a copy. The eight-byte
// tests below are the reader's words; the searches build on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#define KESTRINE_BYTE_SCAN_SSE2 1
#endif

namespace kestrine {

constexpr std::uint64_t kWordOnes = 0x0101010101010101u;
constexpr std::uint64_t kWordHighBits = 0x8080808080808080u;

// The eight bytes at bytes, in one word (the first byte lowest: every target
// is little-endian).
inline std::uint64_t LoadWord(const void* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  return word;
}

// The high bit of each byte of word at or above 0x80.
inline std::uint64_t HighBytes(std::uint64_t word) {
  return word & kWordHighBits;
}

// Non-zero exactly when some byte of word is below n (n at most 0x80); the
// lowest such byte has its high bit set.
inline std::uint64_t BytesBelow(std::uint64_t word, std::uint8_t n) {
  return (word - kWordOnes * n) & ~word & kWordHighBits;
}

// Non-zero exactly when some byte of word is value.
inline std::uint64_t BytesEqual(std::uint64_t word, std::uint8_t value) {
  return BytesBelow(word ^ (kWordOnes * value), 1);
}

namespace detail {

// Whether some byte of word is one a JSON string must escape.
inline bool WordHasJsonEscape(std::uint64_t word) {
  return (BytesBelow(word, 0x20) | BytesEqual(word, '"') | BytesEqual(word, '\\')) != 0;
}

// The index of the first byte for which isSpecial holds, or text.size();
// wordHasSpecial says whether any of eight bytes might be one.
template <typename TWordTest, typename TByteTest>
std::size_t FindFirst(std::string_view text, TWordTest wordHasSpecial, TByteTest isSpecial) {
  std::size_t at = 0;
  for (; text.size() - at >= 8; at += 8) {
    if (wordHasSpecial(LoadWord(text.data() + at))) break;
  }
  for (; at < text.size(); ++at) {
    if (isSpecial(static_cast<unsigned char>(text[at]))) return at;
  }
  return at;
}

#ifdef KESTRINE_BYTE_SCAN_SSE2
// 0xFF in each byte of block below 0x20, 0 elsewhere.
inline __m128i ControlBytes(__m128i block) {
  return _mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8(0x1F)), block);
}

// 0xFF in each byte of block that a JSON string must escape.
inline __m128i JsonEscapeBytes(__m128i block) {
  return _mm_or_si128(ControlBytes(block),
                      _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')),
                                   _mm_cmpeq_epi8(block, _mm_set1_epi8('\\'))));
}

constexpr std::size_t kBlock = 16;

// Walks text of at least kBlock bytes a block at a time, the last block ending
// with the text (it may overlap the one before, whose bytes are known to be
// plain), and returns where the first byte that markedIn(at) marks lies, or
// size. markedIn gives the block's marks as a movemask.
template <typename TMarkedIn>
[[gnu::always_inline]] inline std::size_t FirstMarkedInBlocks(std::size_t size,
                                                              TMarkedIn markedIn) {
  std::size_t at = 0;
  for (; size - at >= kBlock; at += kBlock) {
    const unsigned found = markedIn(at);
    if (found != 0) return at + static_cast<std::size_t>(__builtin_ctz(found));
  }
  if (at == size) return at;
  const std::size_t last = size - kBlock;
  const unsigned found = markedIn(last);
  return found != 0 ? last + static_cast<std::size_t>(__builtin_ctz(found)) : size;
}

// The same search sixteen bytes at a time; blockSpecial marks the special
// bytes of a block with 0xFF. Text shorter than a block takes the word loop.
template <typename TBlockTest, typename TWordTest, typename TByteTest>
std::size_t FindFirst(std::string_view text, TBlockTest blockSpecial, TWordTest wordHasSpecial,
                      TByteTest isSpecial) {
  if (text.size() < kBlock) return FindFirst(text, wordHasSpecial, isSpecial);
  return FirstMarkedInBlocks(text.size(), [&](std::size_t at) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    return static_cast<unsigned>(_mm_movemask_epi8(blockSpecial(block)));
  });
}
#endif

}  // namespace detail

// The first control character (below 0x20, or DEL), or text.size().
inline std::size_t FirstControl(std::string_view text) {
  return detail::FindFirst(
      text,
#ifdef KESTRINE_BYTE_SCAN_SSE2
      [](__m128i block) {
        return _mm_or_si128(detail::ControlBytes(block),
                            _mm_cmpeq_epi8(block, _mm_set1_epi8(0x7F)));
      },
#endif
      [](std::uint64_t word) { return (BytesBelow(word, 0x20) | BytesEqual(word, 0x7F)) != 0; },
      [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; });
}

// The first CR or LF, or text.size(): where a row ends in an editor.
inline std::size_t FirstRowBreak(std::string_view text) {
  return detail::FindFirst(
      text,
#ifdef KESTRINE_BYTE_SCAN_SSE2
      [](__m128i block) {
        return _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r')),
                            _mm_cmpeq_epi8(block, _mm_set1_epi8('\n')));
      },
#endif
      [](std::uint64_t word) { return (BytesEqual(word, '\r') | BytesEqual(word, '\n')) != 0; },
      [](unsigned char byte) { return byte == '\r' || byte == '\n'; });
}

// The first byte a JSON string must escape (below 0x20, '"' or '\'), or
// text.size().
inline std::size_t FirstJsonEscape(std::string_view text) {
  return detail::FindFirst(
      text,
#ifdef KESTRINE_BYTE_SCAN_SSE2
      [](__m128i block) { return detail::JsonEscapeBytes(block); },
#endif
      detail::WordHasJsonEscape,
      [](unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; });
}

// Copies text to to, up to the first byte a JSON string must escape, in the
// same pass as the search; returns how many bytes were copied: text.size()
// when nothing needs escaping. to must have room for text.size() +
// kCopySlack bytes, some of which may be written past what is copied.
constexpr std::size_t kCopySlack = 16;

// Inlined where it is called: the call would cost as much as a short text's
// copy.
[[gnu::always_inline]] inline std::size_t CopyJsonPlain(char* to, std::string_view text) {
#ifdef KESTRINE_BYTE_SCAN_SSE2
  if (text.size() >= detail::kBlock) {
    // Each block is copied as it is searched; the last may copy again bytes
    // already copied.
    return detail::FirstMarkedInBlocks(text.size(), [&](std::size_t at) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), block);
      return static_cast<unsigned>(_mm_movemask_epi8(detail::JsonEscapeBytes(block)));
    });
  }
#endif
  if (text.size() >= 8 && text.size() <= 16) {
    // Two words that overlap cover it: copied whole unless one holds
    // something to escape.
    std::uint64_t head, tail;
    std::memcpy(&head, text.data(), 8);
    std::memcpy(&tail, text.data() + text.size() - 8, 8);
    if (!detail::WordHasJsonEscape(head) && !detail::WordHasJsonEscape(tail)) {
      std::memcpy(to, &head, 8);
      std::memcpy(to + text.size() - 8, &tail, 8);
      return text.size();
    }
  }
  const std::size_t plain = FirstJsonEscape(text);
  if (plain > 0) std::memcpy(to, text.data(), plain);
  return plain;
}

}  // namespace kestrine
