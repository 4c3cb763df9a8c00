// Where things are in a document, as the protocol says it: it ends a row at
// CR, LF or CR LF and counts characters in UTF-16 units, or UTF-8 bytes when
// the client takes them. Every place is worked out from byte offsets into the
// UTF-8 text; TRowIndex does it for many places of one text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrine {

enum class TPositionEncoding { Utf16, Utf8 };

struct TPosition {
  std::int64_t Line = 0;
  std::int64_t Character = 0;
};

struct TRange {
  TPosition Start;
  TPosition End;
};

// An open document as the server works on it: its URI, the version the client
// gave it, its text, and the encoding its positions count in.
struct TDocumentView {
  std::string_view Uri;
  std::optional<std::int64_t> Version;
  std::string_view Text;
  TPositionEncoding Encoding = TPositionEncoding::Utf16;
};

// The byte offset of a position; a character past its line's end stands at
// the end, a line past the last at the text's end.
std::size_t OffsetOf(std::string_view text, TPosition position, TPositionEncoding encoding);

// The position of a byte offset.
TPosition PositionOf(std::string_view text, std::size_t offset, TPositionEncoding encoding);

// How many units of the encoding the UTF-8 bytes take.
std::int64_t UnitsOf(std::string_view utf8, TPositionEncoding encoding);

}  // namespace kestrine
