/*
 * Runs ErrorBoxText over a table of messages: the slash, 0x2F, is the first byte above the full
 * stop, 0x2E, and gets one appended, while the empty text and endings in ".", ")", "!" or a blank
 * stay as they are.
 */
#include "file_error.h"

#include <gtest/gtest.h>

namespace kestrine {
namespace {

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
