// Where a document's rows start, found once per text: the protocol's place of
// a byte offset in time that does not grow with the text. The protocol ends a
// row at CR, LF or CR LF and counts characters in UTF-16 units, or UTF-8
// bytes when the client takes them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "lsp/text_positions.h"

namespace kestrine {

// Where the row that one of the check's lines starts begins, the line
// starting at lineStart: past the line feed of a CR LF, which ends the row
// before. (A line feed that begins the text is a row of its own.)
std::size_t RowStartOf(std::string_view text, std::size_t lineStart);

class TRowIndex {
 public:
  TRowIndex(std::string_view text, TPositionEncoding encoding);

  // An offset between CR and LF stands at the end of its row.
  TPosition PositionOf(std::size_t offset) const;
  // The whole row that offset stands in, up to its break.
  TRange RowAt(std::size_t offset) const;
  // Where the text ends.
  TPosition End() const { return PositionOf(Text.size()); }

 private:
  std::size_t RowOf(std::size_t offset) const;

  std::string_view Text;
  TPositionEncoding Encoding;
  std::vector<std::size_t> RowStarts;
};

}  // namespace kestrine
