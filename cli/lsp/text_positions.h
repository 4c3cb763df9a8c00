// Where things are in a document, as the protocol and the check each say it.
// The protocol ends a line at CR, LF or CR LF and counts characters in UTF-16
// units, or UTF-8 bytes when the client takes them; the check ends a line at
// CR only. Every place is worked out from byte offsets into the UTF-8 text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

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

// The byte offset of a position; a character past its line's end stands at
// the end, a line past the last at the text's end.
std::size_t OffsetOf(std::string_view text, TPosition position, TPositionEncoding encoding);

// The position of a byte offset.
TPosition PositionOf(std::string_view text, std::size_t offset, TPositionEncoding encoding);

// Where one of the check's lines lies in the text. Its bytes are [Start, End):
// past the LF it may begin with (the end of a CR LF, or an LF that begins the
// text) up to its CR or the text's end. After is past that CR and an LF after
// it, where the next line's bytes start; RowStart is where the row it starts
// begins: Start, or the LF that begins the text.
struct TCheckLine {
  std::int64_t Number = 1;  // from 1
  std::int64_t Row = 0;     // the protocol's row it starts, from 0
  std::size_t RowStart = 0;
  std::size_t Start = 0;
  std::size_t End = 0;
  std::size_t After = 0;
};

// How many LFs the bytes hold.
std::int64_t LineFeedsIn(std::string_view bytes);

// Hands take each of the check's lines in turn, until it returns false. A
// text that ends with a CR ends with an empty line.
template <typename TTake>
void ForEachCheckLine(std::string_view text, TTake&& take) {
  TCheckLine line;
  if (!text.empty() && text[0] == '\n') line.Start = 1;
  while (true) {
    line.End = std::min(text.find('\r', line.Start), text.size());
    line.After = line.End;
    if (line.After < text.size()) ++line.After;
    if (line.After < text.size() && text[line.After] == '\n') ++line.After;
    if (!take(static_cast<const TCheckLine&>(line)) || line.End == text.size()) return;
    // Its CR ends a row, and so does each LF within it.
    line.Row += 1 + LineFeedsIn(text.substr(line.RowStart, line.End - line.RowStart));
    ++line.Number;
    line.RowStart = line.Start = line.After;
  }
}

// The protocol's range of the row a check's line starts.
TRange RowOf(std::string_view text, const TCheckLine& line, TPositionEncoding encoding);

// For each of the check's lines (numbered from 1, ascending), the protocol's
// range of the row it starts: a check's line always starts a row, since a CR
// ends both. A line past the text's end gets the empty range at its end.
std::vector<TRange> RowsOfCheckLines(std::string_view text, const std::vector<std::int64_t>& lines,
                                     TPositionEncoding encoding);

// How many units of the encoding the UTF-8 bytes take.
std::int64_t UnitsOf(std::string_view utf8, TPositionEncoding encoding);

}  // namespace kestrine
