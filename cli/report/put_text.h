// Pieces of a report copied into room reserved in its buffer.
#pragma once

#include <cstring>
#include <string_view>

namespace kestrine {

// Copies text to at; returns the end of what was written.
inline char* PutText(char* at, std::string_view text) {
  // Most pieces are short: two copies that overlap cost less than a call.
  if (text.size() >= 8 && text.size() <= 16) {
    std::memcpy(at, text.data(), 8);
    std::memcpy(at + text.size() - 8, text.data() + text.size() - 8, 8);
  } else if (!text.empty()) {
    std::memcpy(at, text.data(), text.size());
  }
  return at + text.size();
}

}  // namespace kestrine
