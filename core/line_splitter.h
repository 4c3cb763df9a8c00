#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "byte_scan.h"

namespace kestrine {

// Cuts a stream of bytes into raw lines. A carriage return ends a line (and
// every one ends exactly one, so two in a row give an empty line); every other
// byte below 0x20 (line feed, tab, NUL...) is dropped; all else is kept.
// Bytes after the last carriage return never become a line.
class TLineSplitter {
 public:
  // Calls onLine(std::string_view raw) for each line ended within the block.
  template <typename TOnLine>
  void Feed(const char* bytes, std::size_t count, TOnLine&& onLine) {
    const char* const end = bytes + count;
    while (bytes != end) {
      const char* kept = bytes;
      bytes = SkipKept(bytes, end);
      const std::string_view run(kept, static_cast<std::size_t>(bytes - kept));
      if (bytes != end && *bytes == '\r' && Pending.empty()) {
        onLine(run);  // the whole line lies in this block: no copy
      } else {
        Pending.append(run);
        if (bytes == end) break;
        if (*bytes == '\r') {
          onLine(std::string_view(Pending));
          Pending.clear();
        }
      }
      ++bytes;
    }
  }

  // Bytes kept since the last carriage return: the line that will not be read.
  const std::string& Unfinished() const { return Pending; }

  // Forgets those bytes, once they are kept elsewhere while the line goes on;
  // the memory they took is used again for the rest.
  void DropUnfinished() { Pending.clear(); }

 private:
  // The first byte below 0x20 from bytes on, or end. Eight bytes at a time
  // while none of them is one: most bytes of a language file are kept.
  static const char* SkipKept(const char* bytes, const char* end) {
    while (end - bytes >= 8 && BytesBelow(LoadWord(bytes), 0x20) == 0) bytes += 8;
    while (bytes != end && static_cast<unsigned char>(*bytes) >= 0x20) ++bytes;
    return bytes;
  }

  std::string Pending;
};

// A line that lies whole in the bytes at hand and holds no byte below 0x20
// but, perhaps, a line feed at its start (the end of the CR LF before it): its
// raw line is its own bytes, found in one pass. Most lines of a language file
// are such; the splitter takes the others.
struct TWholeLine {
  std::string_view Bytes;  // up to the carriage return, which is not included
  std::string_view Raw;    // the same without the line feed at the start
  // How many bytes at the start of Raw are plain ASCII: all of them, mostly.
  std::size_t AsciiPrefix = 0;
};

// Whether the bytes from "bytes" on start with such a line; if so, it is line.
inline bool FindWholeLine(const char* bytes, const char* end, TWholeLine& line) {
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
  const char* at = bytes;
  if (at != end && *at == '\n') ++at;
  const char* const start = at;
  const char* firstHigh = nullptr;
  while (end - at >= 8) {
    const std::uint64_t word = LoadWord(at);
    if (BytesBelow(word, 0x20) != 0) break;
    if (firstHigh == nullptr && HighBytes(word) != 0) {
      // The word's first byte is its lowest: every target is little-endian.
      firstHigh = at + __builtin_ctzll(HighBytes(word)) / 8;
    }
    at += 8;
  }
  for (; at != end && static_cast<unsigned char>(*at) >= 0x20; ++at) {
    if (firstHigh == nullptr && static_cast<unsigned char>(*at) >= 0x80) firstHigh = at;
  }
  if (at == end || *at != '\r') return false;
  line.Bytes = std::string_view(bytes, static_cast<std::size_t>(at - bytes));
  line.Raw = std::string_view(start, static_cast<std::size_t>(at - start));
  line.AsciiPrefix = static_cast<std::size_t>((firstHigh ? firstHigh : at) - start);
  return true;
}

}  // namespace kestrine
