// Small helpers for showing characters in messages.
#pragma once

#include <cstdint>
#include <string>

#include "utf8_encoder.h"

namespace kestrine {

// "U+00E9": how messages name a code point.
std::string CodePointName(char32_t codePoint);

// How messages show a character: "'é' (U+00E9)", or only "U+200B" for one
// that takes no room or looks like a blank.
std::string CharacterName(char32_t codePoint);

// "0x80": how messages name a byte.
std::string ByteName(unsigned char byte);

}  // namespace kestrine
