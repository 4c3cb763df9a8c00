// Text that narrow text shows as it is, told without converting it: the
// answer agrees with a conversion there and back, for every character.
#include <gtest/gtest.h>

#include <string>

#include "check/narrow_coverage.h"
#include "check/unicode_text.h"
#include "language_file_reader.h"
#include "narrow_text.h"

namespace kestrine::testing {
namespace {

// The answer to compare with: the text goes to narrow text and back and must return byte for byte.
// A character that is lost or replaced on the way, or comes back in other bytes, makes it false.
bool ShowsAsItIs(const std::string& utf8) {
  return Utf8FromNarrow(NarrowLineFromRaw(utf8)) == utf8;
}

TEST(NarrowCoverage, ShowsAllAgreesWithAConversionForEveryCharacter) {
  TNarrowCoverage coverage;
  int shown = 0;
  for (char32_t unit = 0x20; unit < 0x10000; ++unit) {
    // A surrogate is half of a UTF-16 pair and no character by itself; a row further down holds
    // one encoded in UTF-8.
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    std::string text = "a";
    AppendUtf8(text, unit);
    text += "b";
    const bool expected = ShowsAsItIs(text);
    ASSERT_EQ(coverage.ShowsAll(text), expected) << std::hex << static_cast<unsigned>(unit);
    shown += expected ? 1 : 0;
  }
  // Without this floor the loop would also pass if both sides said no to every character.
  EXPECT_GT(shown, 7000);  // the Japanese characters and more
}

struct TShowsCase {
  const char* Name;
  std::string Text;
};

class NarrowCoverageTest : public ::testing::TestWithParam<TShowsCase> {};

TEST_P(NarrowCoverageTest, ShowsAllAgreesWithAConversion) {
  TNarrowCoverage coverage;
  EXPECT_EQ(coverage.ShowsAll(GetParam().Text), ShowsAsItIs(GetParam().Text));
}

// These rows add what the loop does not build, such as cut-off, overlong and four-byte sequences.
// "\xC1\x81" carries the bits of 0x41, the letter A, which proper UTF-8 writes in one byte.
INSTANTIATE_TEST_SUITE_P(
    Rows, NarrowCoverageTest,
    ::testing::Values(
        TShowsCase{"Empty", ""}, TShowsCase{"LongAscii", std::string(100, 'x') + "=y"},
        TShowsCase{"Japanese",
                   "Author=\xE4\xBD\x9C\xE8\x80\x85\xE3\x81\xAE\xE5\x90\x8D\xE5\x89\x8D"},
        TShowsCase{"NotInShiftJis", "Key=caf\xC3\xA9"}, TShowsCase{"Overlong", "Key=\xC1\x81"},
        TShowsCase{"OverlongThree", "K=\xE0\x81\x81"}, TShowsCase{"Surrogate", "K=\xED\xA0\x80"},
        TShowsCase{"CutOff", "K=\xE3\x81"}, TShowsCase{"StrayContinuation", "K=\x81x"},
        TShowsCase{"FourBytes", "K=\xF0\x9F\x98\x80"},
        TShowsCase{"ByteOrderMark", "\xEF\xBB\xBFKey=x"},
        TShowsCase{"FullWidthAndSymbols", "\xEF\xBC\xA1\xE2\x91\xA0\xE2\x80\x94\xE3\x80\x9C"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kestrine::testing
