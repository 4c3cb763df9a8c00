// Places in a document as the protocol counts them (rows at CR, LF or CR LF;
// UTF-16 units or UTF-8 bytes) and as the check numbers its lines (CR only).
#include "lsp/text_positions.h"
#include "lsp/row_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrine {
namespace {

constexpr auto kUtf16 = TPositionEncoding::Utf16;
constexpr auto kUtf8 = TPositionEncoding::Utf8;

struct TPlace {
  const char* Name;
  std::string Text;
  TPosition Position;
  TPositionEncoding Encoding;
  std::size_t Offset;
};

// "日" is 3 bytes, 1 unit; "😀" is 4 bytes, 2 units.
const std::vector<TPlace> kPlaces = {
    {"first row", "ab\r\ncd", {0, 1}, kUtf16, 1},
    {"after CR LF", "ab\r\ncd", {1, 1}, kUtf16, 5},
    {"after CR alone", "ab\rcd", {1, 0}, kUtf16, 3},
    {"after LF alone", "ab\ncd", {1, 2}, kUtf16, 5},
    {"Japanese in UTF-16", "\xE6\x97\xA5\xE6\x9C\xAC=x", {0, 1}, kUtf16, 3},
    {"Japanese in UTF-8", "\xE6\x97\xA5\xE6\x9C\xAC=x", {0, 3}, kUtf8, 3},
    {"beyond the BMP", "\xF0\x9F\x98\x80=x", {0, 2}, kUtf16, 4},
};

TEST(LspTextPositions, OffsetsAndPositionsAgree) {
  for (const TPlace& place : kPlaces) {
    SCOPED_TRACE(place.Name);
    EXPECT_EQ(OffsetOf(place.Text, place.Position, place.Encoding), place.Offset);
    const TPosition back = PositionOf(place.Text, place.Offset, place.Encoding);
    EXPECT_EQ(back.Line, place.Position.Line);
    EXPECT_EQ(back.Character, place.Position.Character);
  }
}

TEST(LspTextPositions, PositionsPastTheEndStandAtTheEnd) {
  const std::string text = "ab\r\ncd";
  EXPECT_EQ(OffsetOf(text, {0, 99}, kUtf16), 2u) << "a character past the row stays on it";
  EXPECT_EQ(OffsetOf(text, {7, 0}, kUtf16), text.size());
  // Half of a surrogate pair is not a place: the character is taken whole or not.
  EXPECT_EQ(OffsetOf("\xF0\x9F\x98\x80", {0, 1}, kUtf16), 0u);
}

TEST(LspTextPositions, EachCheckLineStartsItsRow) {
  // Check lines: "A=1" at 0, "B\nC=2" at 4, "\nD=3" at 10 (the end of a CR
  // LF), and a text that begins with a line feed: its row is the first.
  const std::string text = "A=1\rB\nC=2\r\nD=3\r";
  const TRowIndex rows(text, kUtf16);
  const std::vector<std::pair<std::size_t, std::vector<std::int64_t>>> cases = {
      {0, {0, 0, 0, 3}}, {4, {1, 0, 1, 1}}, {10, {3, 0, 3, 3}}};
  for (const auto& [lineStart, expected] : cases) {
    SCOPED_TRACE(lineStart);
    const TRange row = rows.RowAt(RowStartOf(text, lineStart));
    EXPECT_EQ(std::vector<std::int64_t>(
                  {row.Start.Line, row.Start.Character, row.End.Line, row.End.Character}),
              expected);
  }
  EXPECT_EQ(rows.End().Line, 4);
  EXPECT_EQ(RowStartOf("\nA\r", 0), 0u) << "a line feed that begins the text is a row";
  EXPECT_EQ(RowStartOf("A\r\n\nB", 2), 3u) << "only the line feed of the CR LF ends the row";
}

TEST(LspTextPositions, TheIndexAgreesWithTheWalk) {
  const std::string text = "ab\r\ncd\ref\ngh\r\r\n\xE6\x97\xA5\xF0\x9F\x98\x80x";
  for (const TPositionEncoding encoding : {kUtf16, kUtf8}) {
    const TRowIndex rows(text, encoding);
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
      SCOPED_TRACE(offset);
      const TPosition walked = PositionOf(text, offset, encoding);
      const TPosition indexed = rows.PositionOf(offset);
      EXPECT_EQ(indexed.Line, walked.Line);
      EXPECT_EQ(indexed.Character, walked.Character);
    }
  }
}

TEST(LspTextPositions, RowWidthsCountTheEncodingsUnits) {
  const std::string text = "K=\xE6\x97\xA5\xF0\x9F\x98\x80\r";
  EXPECT_EQ(TRowIndex(text, kUtf16).RowAt(0).End.Character, 5);
  EXPECT_EQ(TRowIndex(text, kUtf8).RowAt(0).End.Character, 9);
}

}  // namespace
}  // namespace kestrine
