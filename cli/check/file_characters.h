// A line's characters as the reader decodes them, walked over the line's
// bytes as they stand in the file. The reader drops control bytes before it
// decodes a line, so a control byte is passed over, inside a character too.
#pragma once

#include <cstddef>
#include <string_view>

#include "utf8_decoder.h"

namespace kestrine {

inline bool IsDroppedByte(unsigned char byte) {
  return byte < 0x20;
}

// Calls take(start, end, unit) for each character of bytes: where its first
// byte is, the byte after its last, and the unit it decodes to (0 for one the
// reader drops); the walk stops when take returns false. A character that
// bytes end inside reads its missing bytes as 0 when bytes are the whole line
// (wholeLine); of a line's start, it is not known, and the walk stops before
// it.
template <typename TTake>
void ForEachFileCharacter(std::string_view bytes, bool wholeLine, TTake&& take) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (IsDroppedByte(lead)) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    const std::size_t length = Utf8StepLength(lead);
    unsigned taken[4] = {lead, 0, 0, 0};
    std::size_t count = 1;
    for (++at; count < length && at < bytes.size(); ++at) {
      const auto byte = static_cast<unsigned char>(bytes[at]);
      if (!IsDroppedByte(byte)) taken[count++] = byte;
    }
    if (count < length && !wholeLine) return;
    if (!take(start, at, Utf8StepUnit(length, lead, taken[1], taken[2]))) return;
  }
}

}  // namespace kestrine
