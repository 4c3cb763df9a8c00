#pragma once

#include <string_view>

namespace kestrine::fuzz {

// Whether text is well-formed UTF-8: shortest forms only, no surrogates,
// nothing above U+10FFFF.
bool IsWellFormedUtf8(std::string_view text);

}  // namespace kestrine::fuzz
