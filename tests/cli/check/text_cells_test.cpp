// A text's cells on the device are the bytes of its narrow text, counted
// without making it; and where a text first goes past a budget, among its
// bytes as they stand in the file.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "check/narrow_coverage.h"
#include "check/text_cells.h"
#include "narrow_text.h"

namespace kestrine::testing {
namespace {

// Surrogates are included here, each alone between two letters. The counter is a char32_t because
// a char16_t would wrap to 0 before reaching 0x10000 and the loop would never end.
TEST(TextCells, AgreeWithTheNarrowTextForEveryUnit) {
  TNarrowCoverage coverage;
  for (char32_t unit = 1; unit < 0x10000; ++unit) {
    const std::u16string units = {u'a', static_cast<char16_t>(unit), u'b'};
    TCellCount cells(coverage);
    cells.Add(units);
    ASSERT_EQ(cells.Cells(), static_cast<std::int64_t>(NarrowFromUnits(units).size()))
        << std::hex << static_cast<unsigned>(unit);
  }
}

// The first Add ends on a high half, so the count has to carry it over to the Add that brings the
// low half. In the second text the low half comes first, so the two form no pair.
TEST(TextCells, ASurrogatePairSplitBetweenPartsCountsAsOnePair) {
  TNarrowCoverage coverage;
  const std::u16string pair = {0xD83D, 0xDE00};
  TCellCount split(coverage);
  split.Add(pair.substr(0, 1));
  split.Add(pair.substr(1));
  EXPECT_EQ(split.Cells(), static_cast<std::int64_t>(NarrowFromUnits(pair).size()));
  const std::u16string lone = {0xDE00, 0xD83D, u'x'};
  TCellCount alone(coverage);
  alone.Add(lone);
  EXPECT_EQ(alone.Cells(), static_cast<std::int64_t>(NarrowFromUnits(lone).size()));
}

// Over is a byte offset from 0, or nullopt when the text fits. In the tab row the first character
// takes bytes 0 to 2 and the one cell allowed, the tab at 3 takes none, and the next character, at
// 4, is over. With a budget of 3, the second two-cell character would need a fourth cell, so the
// answer is its first byte, 3.
TEST(TextCells, TheFirstByteOverTheBudgetIsWhereItsCharacterBegins) {
  const struct {
    const char* Name;
    std::string Bytes;
    std::int64_t Budget;
    std::optional<std::size_t> Over;
  } rows[] = {
      {"ASCII", "abc", 2, 2},
      {"fits exactly", "abc", 3, std::nullopt},
      {"a dropped tab is passed over", "\xEF\xBD\xB1\t\xEF\xBD\xB2", 1, 4},
      {"a two-cell character that does not fit whole", "アイ", 3, 3},
      {"a control byte inside a character", "a\xE3\x82\t\xA2", 2, 1},
      {"an encoded surrogate pair from its high half", "x\xED\xA0\xBD\xED\xB8\x80", 2, 1},
      {"a dropped overlong NUL",
       "\xC0\x80"
       "a",
       0, 2},
      {"a budget of 0", "\xC3\xA9", 0, 0},
  };
  TNarrowCoverage coverage;
  for (const auto& row : rows) {
    EXPECT_EQ(FirstByteOverBudget(row.Bytes, row.Budget, coverage), row.Over) << row.Name;
  }
}

}  // namespace
}  // namespace kestrine::testing
