// Cutting UTF-8 text into blocks without splitting a character.
#pragma once

#include <cstddef>
#include <string_view>

#include "utf8_decoder.h"

namespace kestrine {

// How many bytes the character that lead starts takes; 1 for a byte that
// starts none.
inline std::size_t Utf8SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The length of the longest prefix of text that does not end inside a UTF-8
// character. A lead byte whose continuation bytes have not all arrived yet is
// held back, with what follows it (at most three bytes); every other byte,
// whether or not it is UTF-8, belongs to the prefix.
std::size_t WholeCharactersPrefix(std::string_view text);

}  // namespace kestrine
