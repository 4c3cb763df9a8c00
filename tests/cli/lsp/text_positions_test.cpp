// Places in a document as the protocol counts them (rows at CR, LF or CR LF;
// UTF-16 units or UTF-8 bytes) and as the check numbers its lines (CR only).
#include "lsp/text_positions.h"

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
  // Check lines: "A=1", "B\nC=2", "\nD=3", "" (after the last CR).
  const std::string text = "A=1\rB\nC=2\r\nD=3\r";
  const std::vector<TRange> rows = RowsOfCheckLines(text, {1, 2, 3, 4, 9}, kUtf16);
  ASSERT_EQ(rows.size(), 5u);
  const std::vector<std::vector<std::int64_t>> expected = {
      {0, 0, 0, 3}, {1, 0, 1, 1}, {3, 0, 3, 3}, {4, 0, 4, 0}, {4, 0, 4, 0}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::vector<std::int64_t>({rows[i].Start.Line, rows[i].Start.Character,
                                         rows[i].End.Line, rows[i].End.Character}),
              expected[i]);
  }
}

TEST(LspTextPositions, CheckLinesEndAtCrAndLeaveOutTheLineFeedOfCrLf) {
  struct TCase {
    const char* Name;
    std::string Text;
    // Each line's bytes, then where the next line's start: "Start-End-After".
    std::vector<std::string> Lines;
  };
  const std::vector<TCase> cases = {
      {"empty", "", {"0-0-0"}},
      {"CR ends a line, and the text then ends with an empty one", "A=1\r", {"0-3-4", "4-4-4"}},
      {"CR LF: the LF belongs to no line", "A\r\nB", {"0-1-3", "3-4-4"}},
      {"an LF alone is within the line", "A\nB\rC", {"0-3-4", "4-5-5"}},
      {"an LF that begins the text is left out of line 1", "\nA\r", {"1-2-3", "3-3-3"}},
      {"a second LF after CR LF begins the next line", "A\r\n\nB", {"0-1-3", "3-5-5"}},
      {"only CRs", "\r\r", {"0-0-1", "1-1-2", "2-2-2"}},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    std::vector<std::string> lines;
    std::int64_t number = 0;
    ForEachCheckLine(test.Text, [&](const TCheckLine& line) {
      EXPECT_EQ(line.Number, ++number);
      // Only the first line's row can begin before its bytes.
      if (line.Number > 1) {
        EXPECT_EQ(line.RowStart, line.Start);
      }
      lines.push_back(std::to_string(line.Start) + "-" + std::to_string(line.End) + "-" +
                      std::to_string(line.After));
      return true;
    });
    EXPECT_EQ(lines, test.Lines);
  }
  // Stopped when take says so.
  int taken = 0;
  ForEachCheckLine("A\rB\rC", [&taken](const TCheckLine&) { return ++taken < 2; });
  EXPECT_EQ(taken, 2);
}

TEST(LspTextPositions, RowWidthsCountTheEncodingsUnits) {
  const std::string text = "K=\xE6\x97\xA5\xF0\x9F\x98\x80\r";
  EXPECT_EQ(RowsOfCheckLines(text, {1}, kUtf16)[0].End.Character, 5);
  EXPECT_EQ(RowsOfCheckLines(text, {1}, kUtf8)[0].End.Character, 9);
}

}  // namespace
}  // namespace kestrine
