// The project file in plain ASCII, as the TOML reader is given it. This
// version of the reader (toml++ 3.3) goes astray on some characters beyond
// ASCII where it looks for blanks, instead of refusing them; given none, it
// cannot. Such a character means the same written as an escape in a string
// ("\u00E9"); a literal string ('...') becomes the basic string ("...") of
// the same text; in a comment it is of no matter. Anywhere else TOML allows
// none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrine {

struct TPlainToml {
  std::string Text;
  // Each line's columns of Text (from 1) as the file's, counted in
  // characters as the reader counts them.
  std::vector<std::vector<std::size_t>> Columns;

  // The file's column for a column of Text.
  std::size_t FileColumn(std::size_t line, std::size_t column) const;
};

// A place in the project file (from 1), and what is wrong there.
struct TTomlFault {
  std::int64_t Line = 0;
  std::int64_t Column = 0;
  std::string Reason;
};

// bytes without a byte-order mark, in plain ASCII; or where they are not
// UTF-8, or hold a character beyond ASCII outside a string or comment.
std::variant<TPlainToml, TTomlFault> PlainToml(std::string_view bytes);

}  // namespace kestrine
