// A path is any bytes; the JSON writer copies a string's bytes as they are, so
// text goes through ValidUtf8 first and every string of a report is UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "report/json_writer.h"

namespace kestrine::testing {
namespace {

struct TUtf8Case {
  const char* Name;
  std::string Bytes;
  std::string Valid;
};

class ValidUtf8Test : public ::testing::TestWithParam<TUtf8Case> {};

TEST_P(ValidUtf8Test, ReplacesEachBadByte) {
  EXPECT_EQ(ValidUtf8(GetParam().Bytes), GetParam().Valid);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ValidUtf8Test,
    ::testing::Values(TUtf8Case{"Ascii", "messages.en", "messages.en"},
                      TUtf8Case{"WellFormed", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80",
                                "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"},
                      TUtf8Case{"LoneBytes",
                                "a\xFF\xFE"
                                "b",
                                "a\xEF\xBF\xBD\xEF\xBF\xBD"
                                "b"},
                      TUtf8Case{"Overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      TUtf8Case{"Surrogate", "\xED\xA0\x80",
                                "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      TUtf8Case{"PastTheLastCodePoint", "\xF4\x90\x80\x80",
                                "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      TUtf8Case{"CutOffAtTheEnd", "x\xE6\x97", "x\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kestrine::testing
