// UTF-8 and UTF-16 text on Windows, and the system's text for an error code:
// the pieces the Windows seams share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrine {

// The length the system's conversion calls take; throws std::length_error for
// text longer than they can.
int ConversionLength(std::size_t size);

// UTF-8 to the UTF-16 the system's wide calls take. Returns 0 (ERROR_SUCCESS),
// or the system's error code when utf8 is not valid UTF-8.
unsigned long WideFromUtf8(std::string_view utf8, std::wstring& wide);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

// The system's text for an error code, in the user's language, as UTF-8,
// without the line end and full stop that close it.
std::string SystemErrorText(unsigned long error);

}  // namespace kestrine
