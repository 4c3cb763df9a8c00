/*
 * Looks back from the end of the text for the last lead byte and checks whether its character is
 * complete.
 */
#include "io/utf8_blocks.h"

namespace kestrine {

std::size_t WholeCharactersPrefix(std::string_view text) {
  const std::size_t size = text.size();
  // An unfinished character has at most three bytes, so three are enough to look at. For "a" E2
  // 82, E2 needs 3 bytes but has 2, so the result is 1.
  const std::size_t stop = size < 3 ? 0 : size - 3;
  for (std::size_t i = size; i > stop; --i) {
    const auto byte = static_cast<unsigned char>(text[i - 1]);
    if (IsUtf8Continuation(byte)) continue;
    return i - 1 + Utf8SequenceLength(byte) > size ? i - 1 : size;
  }
  return size;
}

}  // namespace kestrine
