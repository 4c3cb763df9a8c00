// Code points to UTF-8, for the text the checker shows.
#pragma once

#include <string>

namespace kestrine {

// The UTF-8 of a code point; U+FFFD for a surrogate or a value past U+10FFFF.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace kestrine
