// The one rule for which part of a language file line is its key.
#pragma once

#include <optional>
#include <string_view>

namespace kestrine {

// Only the very first character makes a comment: a line that begins with a
// blank is not one.
inline bool IsCommentLine(std::string_view line) {
  return !line.empty() && line.front() == ';';
}

// A line with nothing on it but spaces, as read (control bytes dropped).
inline bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

// The key of a language file line: everything before its first "=", byte for
// byte, possibly empty, blanks kept. A comment and a line without "=" have none.
inline std::optional<std::string_view> KeyOfLine(std::string_view line) {
  if (IsCommentLine(line)) return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return line.substr(0, equals);
}

}  // namespace kestrine
