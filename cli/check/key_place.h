// Where a key line's key ends among the line's bytes as they stand in the
// file. The reader drops control bytes before it decodes a line, and the key
// ends at the first character that decodes to "=": most often the byte "=",
// but an overlong form (C0 BD) decodes to it too, and a broken sequence may
// swallow a "=" byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kestrine {

struct TKeyPlace {
  std::size_t KeyEnd = 0;     // where the "=" begins
  std::size_t TextStart = 0;  // just past it
};

// bytes: the line from its first byte, whole (wholeLine) or only its start;
// none when no "=" is found in them.
std::optional<TKeyPlace> KeyPlaceIn(std::string_view bytes, bool wholeLine);

}  // namespace kestrine
