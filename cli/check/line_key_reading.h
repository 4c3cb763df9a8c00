// The key of a line read through TLine. A key is held whole up to
// kKeyHeldLength characters, far more than any name; a longer one goes by its
// start and the hash of the whole, in the same memory however long it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "check/line.h"
#include "narrow_text.h"

namespace kestrine {

constexpr std::size_t kKeyHeldLength = TLine::kStartKept;

// The name of a key longer than kKeyHeldLength: its first kKeyHeldLength
// characters, "...#" and the hash of its whole narrow text. It is longer than
// any key held whole, so it can be no other key's name.
TNarrowText LongKeyName(std::string_view start, std::uint64_t wholeHash);

// The key the line gives, as KeyOfLine gives it of the line's narrow text,
// or the LongKeyName of a key too long to hold; none for a comment or a line
// without "=".
std::optional<TNarrowText> ReadKeyOf(TLine& line);

}  // namespace kestrine
