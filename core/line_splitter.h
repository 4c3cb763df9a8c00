#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
      while (bytes != end && static_cast<unsigned char>(*bytes) >= 0x20) ++bytes;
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

 private:
  std::string Pending;
};

}  // namespace kestrine
