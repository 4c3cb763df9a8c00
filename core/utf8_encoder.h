// Code points to UTF-8, for the text the checker shows.
#pragma once

#include <string>
#include <string_view>

namespace kestrine {

// The UTF-8 of a code point; U+FFFD for a surrogate or a value past U+10FFFF.
void AppendUtf8(std::string& out, char32_t codePoint);

// 16-bit units as UTF-8, one code point per unit: a surrogate, paired or
// lone, becomes U+FFFD.
std::string Utf8FromUnits(std::u16string_view units);

}  // namespace kestrine
