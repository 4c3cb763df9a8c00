#include "lsp/text_positions.h"

#include <algorithm>

#include "byte_scan.h"

namespace kestrine {
namespace {

bool EndsRow(char c) {
  return c == '\r' || c == '\n';
}

// The offset just after the row break at offset (CR LF taken whole).
std::size_t AfterBreak(std::string_view text, std::size_t offset) {
  if (text[offset] == '\r' && offset + 1 < text.size() && text[offset + 1] == '\n') {
    return offset + 2;
  }
  return offset + 1;
}

// The units a UTF-8 character takes that starts with lead: none for a byte
// within a character, two for one beyond the 16-bit range in UTF-16.
std::int64_t UnitsOfLead(unsigned char lead, TPositionEncoding encoding) {
  if (encoding == TPositionEncoding::Utf8) return 1;
  return static_cast<std::int64_t>((lead & 0xC0) != 0x80) + static_cast<std::int64_t>(lead >= 0xF0);
}

std::size_t RowEnd(std::string_view text, std::size_t from) {
  return from + FirstRowBreak(text.substr(from));
}

}  // namespace

std::int64_t UnitsOf(std::string_view utf8, TPositionEncoding encoding) {
  if (encoding == TPositionEncoding::Utf8) return static_cast<std::int64_t>(utf8.size());
  std::int64_t units = 0;
  for (const char c : utf8) units += UnitsOfLead(static_cast<unsigned char>(c), encoding);
  return units;
}

std::size_t OffsetOf(std::string_view text, TPosition position, TPositionEncoding encoding) {
  std::size_t offset = 0;
  for (std::int64_t row = 0; row < position.Line; ++row) {
    offset = RowEnd(text, offset);
    if (offset == text.size()) return offset;
    offset = AfterBreak(text, offset);
  }
  const std::size_t end = RowEnd(text, offset);
  std::int64_t units = 0;
  while (offset < end) {
    // A character is taken whole or not at all.
    std::size_t next = offset + 1;
    while (next < end && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    const std::int64_t width =
        encoding == TPositionEncoding::Utf8
            ? static_cast<std::int64_t>(next - offset)
            : UnitsOfLead(static_cast<unsigned char>(text[offset]), encoding);
    if (units + width > position.Character) break;
    units += width;
    offset = next;
  }
  return offset;
}

TPosition PositionOf(std::string_view text, std::size_t offset, TPositionEncoding encoding) {
  offset = std::min(offset, text.size());
  TPosition position;
  std::size_t rowStart = 0;
  for (std::size_t i = 0; i < offset;) {
    if (!EndsRow(text[i])) {
      ++i;
      continue;
    }
    i = AfterBreak(text, i);
    // An offset between CR and LF stands at the end of the row.
    if (i > offset) break;
    ++position.Line;
    rowStart = i;
  }
  position.Character = UnitsOf(text.substr(rowStart, offset - rowStart), encoding);
  return position;
}

}  // namespace kestrine
