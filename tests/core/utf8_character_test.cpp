/*
 * Checks strict reading of a single UTF-8 character at a given position, and the writing of UTF-16
 * units as UTF-8. Utf8CharacterAt gives a code point and its length in bytes, or nothing when the
 * bytes are malformed. Utf8FromUnits looks at one unit at a time and does not join surrogates.
 */
#include "utf8_character.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "utf8_encoder.h"

namespace kestrine {
namespace {

struct TCharacterCase {
  const char* Name;
  std::string Bytes;  // the character is read at the start
  std::optional<char32_t> CodePoint;
  // Rows without a code point leave this at 0, and the test returns before comparing it.
  std::size_t Length = 0;
};

void PrintTo(const TCharacterCase& c, std::ostream* out) {
  *out << c.Name;
}

class Utf8CharacterTest : public ::testing::TestWithParam<TCharacterCase> {};

TEST_P(Utf8CharacterTest, ReadsOnlyWellFormedCharacters) {
  const TCharacterCase& c = GetParam();
  // Read where it stands after a byte of ASCII, as a scan meets it.
  const std::string bytes = "a" + c.Bytes;
  const auto character = Utf8CharacterAt(bytes, 1);
  // This must stop the test on a mismatch, because the lines below read the expected code point
  // and it may be empty.
  ASSERT_EQ(character.has_value(), c.CodePoint.has_value());
  if (!character) return;
  EXPECT_EQ(character->CodePoint, *c.CodePoint);
  EXPECT_EQ(character->Length, c.Length);
}

// The malformed rows sit right at the limits: 0xE0 0x9F 0xBF would be U+07FF, which fits in two
// bytes, 0xED 0xA0 0x80 would be the surrogate U+D800, and 0xF4 0x90 0x80 0x80 would be U+110000,
// one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8CharacterTest,
    ::testing::Values(TCharacterCase{"Ascii", "A=", U'A', 1},
                      TCharacterCase{"Nul", std::string(1, '\0'), U'\0', 1},
                      TCharacterCase{"TwoBytes", "\xC3\xA9x", U'\u00E9', 2},
                      TCharacterCase{"ThreeBytes", "\xE3\x81\x82", U'\u3042', 3},
                      TCharacterCase{"FourBytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4},
                      TCharacterCase{"Last", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
                      TCharacterCase{"OverlongTwo", "\xC0\x81", std::nullopt},
                      TCharacterCase{"OverlongThree", "\xE0\x9F\xBF", std::nullopt},
                      TCharacterCase{"OverlongFour", "\xF0\x8F\xBF\xBF", std::nullopt},
                      TCharacterCase{"Surrogate", "\xED\xA0\x80", std::nullopt},
                      TCharacterCase{"PastTheLast", "\xF4\x90\x80\x80", std::nullopt},
                      TCharacterCase{"LeadPastF4", "\xF5\x80\x80\x80", std::nullopt},
                      TCharacterCase{"StrayContinuation", "\x80", std::nullopt},
                      TCharacterCase{"ContinuationMissing",
                                     "\xE3\x81"
                                     "A",
                                     std::nullopt},
                      TCharacterCase{"CutAtTheEnd", "\xF0\x9F\x98", std::nullopt}));

// The pair 0xD83D 0xDE00 would make U+1F600 if joined; here each half becomes U+FFFD, the bytes
// 0xEF 0xBF 0xBD.
TEST(Utf8FromUnits, EachUnitIsItsOwnCodePoint) {
  EXPECT_EQ(Utf8FromUnits(u"A\u00E9\u3042"), "A\xC3\xA9\xE3\x81\x82");
  // A surrogate, lone or paired, is no code point by itself.
  EXPECT_EQ(Utf8FromUnits(std::u16string{u'x', char16_t(0xD83D), char16_t(0xDE00)}),
            "x\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(Utf8FromUnits(u""), "");
}

}  // namespace
}  // namespace kestrine
