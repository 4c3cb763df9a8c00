/*
 * Records the row starts in one pass, then turns offsets into rows by binary search, so that only
 * the row asked about is measured. Text is a view, so the characters it points to must outlive the
 * index.
 */
#include "lsp/row_index.h"

#include <algorithm>

#include "byte_scan.h"

namespace kestrine {

std::size_t RowStartOf(std::string_view text, std::size_t lineStart) {
  // In "a\r\nb" a lineStart of 2 gives 3.
  const bool afterCrLf = lineStart > 0 && lineStart < text.size() && text[lineStart] == '\n' &&
                         text[lineStart - 1] == '\r';
  return afterCrLf ? lineStart + 1 : lineStart;
}

TRowIndex::TRowIndex(std::string_view text, TPositionEncoding encoding)
    : Text(text), Encoding(encoding) {
  RowStarts.push_back(0);
  for (std::size_t at = FirstRowBreak(text); at < text.size();
       at += 1 + FirstRowBreak(text.substr(at + 1))) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    RowStarts.push_back(at + 1);
  }
}

std::size_t TRowIndex::RowOf(std::size_t offset) const {
  // upper_bound finds the first start past the offset and the row is the one before: starts {0, 3}
  // and offset 3 give 2 - 1 = 1. The leading 0 keeps this from going below zero.
  return static_cast<std::size_t>(std::upper_bound(RowStarts.begin(), RowStarts.end(), offset) -
                                  RowStarts.begin()) -
         1;
}

TPosition TRowIndex::PositionOf(std::size_t offset) const {
  offset = std::min(offset, Text.size());
  const std::size_t row = RowOf(offset);
  const std::size_t start = RowStarts[row];
  return {static_cast<std::int64_t>(row), UnitsOf(Text.substr(start, offset - start), Encoding)};
}

TRange TRowIndex::RowAt(std::size_t offset) const {
  offset = std::min(offset, Text.size());
  const std::size_t row = RowOf(offset);
  const std::string_view rest = Text.substr(RowStarts[row]);
  const auto line = static_cast<std::int64_t>(row);
  return {{line, 0}, {line, UnitsOf(rest.substr(0, FirstRowBreak(rest)), Encoding)}};
}

}  // namespace kestrine
