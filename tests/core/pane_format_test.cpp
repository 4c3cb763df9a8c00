#include "pane_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kestrine {
namespace {

TEST(AppendNumberedLine, PadsWithBlanksToThreeAndNeverCuts) {
  const struct {
    std::int64_t Number;
    const char* Expected;
  } cases[] = {{1, "  1: x"},   {7, "  7: x"},     {42, " 42: x"},
               {999, "999: x"}, {1000, "1000: x"}, {123456, "123456: x"}};
  for (const auto& c : cases) {
    TNarrowText out;
    AppendNumberedLine(out, c.Number, "x");
    EXPECT_EQ(out, c.Expected);
  }
}

TEST(AppendDuplicateLine, NamesBothLinesWithoutPadding) {
  TNarrowText out;
  AppendDuplicateLine(out, 3, 10, "Target");
  EXPECT_EQ(out, "3 and 10: Target=");
  // The widest numbers fit the room the beginning of a row is made in.
  out.clear();
  AppendDuplicateLine(out, INT64_MIN, INT64_MAX, "T");
  EXPECT_EQ(out, "-9223372036854775808 and 9223372036854775807: T=");
  out.clear();
  AppendNumberedLine(out, INT64_MIN, "x");
  EXPECT_EQ(out, "-9223372036854775808: x");
}

// Counted up or written anew, the numbers read as NumberedLinePrefix and
// AppendDuplicateLine write them: across every carry, after a jump back, for
// zero and negative numbers, and up to the largest.
TEST(TLineNumbers, CountsAsTheFunctionsWrite) {
  std::vector<std::int64_t> numbers;
  for (std::int64_t n = 1; n <= 10100; ++n) numbers.push_back(n);
  // Steps of more than one, across carries, up to where it is written anew.
  for (std::int64_t n = 10100, step = 1; n < 200000; n += step, step = step % 17 + 1) {
    numbers.push_back(n);
  }
  for (const std::int64_t n :
       {std::int64_t{5}, std::int64_t{6}, std::int64_t{0}, std::int64_t{1}, std::int64_t{-3},
        std::int64_t{-2}, std::int64_t{-1}, std::int64_t{0}, std::int64_t{99999},
        std::int64_t{100000}, INT64_MAX - 1, INT64_MAX, INT64_MIN, std::int64_t{7}}) {
    numbers.push_back(n);
  }
  TLineNumbers counted;
  for (const std::int64_t n : numbers) {
    TRowPrefix room;
    ASSERT_EQ(counted.Prefix(n), NumberedLinePrefix(room, n)) << n;
    ASSERT_EQ(counted.Number(), n);
    ASSERT_EQ(counted.Digits(), std::to_string(n));
    TNarrowText row;
    AppendDuplicateLine(row, 3, n, "T");
    ASSERT_EQ(std::string(DuplicateLinePrefix(room, 3, counted.Digits())) + "T=", row) << n;
  }
}

}  // namespace
}  // namespace kestrine
