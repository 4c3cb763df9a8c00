/*
 * Finds a line's key as a view into the line's own bytes, which must outlive it.
 */
#include "line_key.h"

namespace kestrine {

std::optional<std::string_view> KeyOfLine(std::string_view line) {
  if (!line.empty() && line.front() == ';') return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return line.substr(0, equals);
}

}  // namespace kestrine
