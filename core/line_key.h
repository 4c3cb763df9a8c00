#pragma once

#include <optional>
#include <string_view>

namespace kestrine {

// The key of a language file line: everything before its first "=", byte for
// byte, possibly empty, blanks kept. A comment (first character ";") and a
// line without "=" have none. Only the very first character makes a comment:
// a line that begins with a blank is not one.
std::optional<std::string_view> KeyOfLine(std::string_view line);

}  // namespace kestrine
