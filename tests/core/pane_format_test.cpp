#include "pane_format.h"

#include <gtest/gtest.h>

#include <cstdint>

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

TEST(ErrorBoxText, AddsAFullStopOnlyAfterCharactersAboveIt) {
  const struct {
    const char* Message;
    const char* Shown;
  } cases[] = {{"", ""},
               {"No such file or directory", "No such file or directory."},
               {"Done.", "Done."},
               {"(code 2)", "(code 2)"},
               {"Stop!", "Stop!"},
               {"a/", "a/."},
               {"ends in 5", "ends in 5."},
               {"ends in a blank ", "ends in a blank "},
               {"日本", "日本."}};
  for (const auto& c : cases) EXPECT_EQ(ErrorBoxText(c.Message), c.Shown) << c.Message;
}

}  // namespace
}  // namespace kestrine
