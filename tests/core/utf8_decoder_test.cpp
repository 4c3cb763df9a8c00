/*
 * Checks how DecodeLine turns the raw bytes of one line into UTF-16 units. It decodes by the lead
 * byte alone and does not reject malformed input, so these rows fix what broken sequences give as
 * exactly as good ones. The table covers chosen sequences, among them ones cut off by the end of
 * the line, and the last test goes through all 256 lead bytes.
 */
#include "utf8_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrine {
namespace {

struct TDecodeCase {
  const char* Name;
  std::string Raw;
  std::u16string Units;
};

void PrintTo(const TDecodeCase& c, std::ostream* out) {
  *out << c.Name;
}

class DecodeLineTest : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(DecodeLineTest, GivesTheseUnits) {
  EXPECT_EQ(DecodeLine(GetParam().Raw), GetParam().Units);
}

// Continuation bytes give their low six bits unchecked: 0xC3 0x29 is 0xC0 | 0x29 = U+00E9, and the
// overlong 0xC1 0x81 is 0x40 | 0x01 = "A". Bytes missing at the end count as zero, so 0xE3 0x81
// gives U+3040. A result of zero is dropped.
INSTANTIATE_TEST_SUITE_P(
    Rows, DecodeLineTest,
    ::testing::Values(TDecodeCase{"Ascii", "Author=x", u"Author=x"},
                      TDecodeCase{"Delete", "\x7F", u"\x7F"},
                      TDecodeCase{"TwoBytes", "\xC3\xA9", u"\u00E9"},
                      TDecodeCase{"ThreeBytes", "\xE3\x81\x82", u"\u3042"},
                      TDecodeCase{"ByteOrderMark",
                                  "\xEF\xBB\xBF"
                                  "A",
                                  u"\uFEFFA"},
                      TDecodeCase{"OverlongTwoBytes", "\xC1\x81", u"A"},
                      TDecodeCase{"OverlongZeroIsDropped", "a\xC0\x80z", u"az"},
                      TDecodeCase{"OverlongThreeBytesZeroIsDropped", "\xE0\x80\x80z", u"z"},
                      TDecodeCase{"ContinuationBytesNotChecked", "\xC3\x29", u"\u00E9"},
                      TDecodeCase{"ThreeByteSurrogateIsKept", "\xED\xA0\x80", u"\xD800"},
                      TDecodeCase{"FourBytesGiveOneQuestionMark", "\xF0\x9F\x98\x80!", u"?!"},
                      TDecodeCase{"StrayContinuationSwallowsThree",
                                  "\x80"
                                  "abcd",
                                  u"?d"},
                      TDecodeCase{"HighLeadSwallowsThree",
                                  "\xFF"
                                  "abcd",
                                  u"?d"},
                      TDecodeCase{"StrayAtEndOfLine", "x\xBF", u"x?"},
                      TDecodeCase{"TwoByteLeadAtEndReadsZero", "ab\xC3", u"ab\u00C0"},
                      TDecodeCase{"ThreeByteLeadAtEndReadsZeros", "ab\xE3", u"ab\u3000"},
                      TDecodeCase{"ThreeByteLeadOneFromEnd", "\xE3\x81", u"\u3040"},
                      TDecodeCase{"Empty", "", u""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Every lead byte: the unit it gives and how far it steps, seen through the
// stray continuation byte that its step lands on, which swallows three more.
TEST(DecodeLine, EveryLeadByteGivesItsUnitAndStep) {
  for (unsigned lead = 0x00; lead <= 0xFF; ++lead) {
    SCOPED_TRACE(lead);
    // The three continuation bytes differ in their low bits, 0x21, 0x22 and 0x23, so the unit
    // shows which were used, and the letters left over show where decoding went on.
    const std::string raw = std::string(1, static_cast<char>(lead)) + "\xA1\xA2\xA3WXYZ";
    std::u16string expected;
    if (lead < 0x80) {
      // Only zero vanishes here; other control bytes such as 0x0A stay as units. The step is one
      // byte, so 0xA1 is the stray and swallows 0xA2, 0xA3 and "W".
      if (lead != 0) expected += static_cast<char16_t>(lead);
      expected += u"?XYZ";
    } else if (lead < 0xC0 || lead >= 0xF0) {
      // The lead is itself the stray: it gives "?" and swallows all three continuation bytes, so
      // every letter remains.
      expected = u"?WXYZ";
    } else if (lead < 0xE0) {
      // Two bytes are used, so 0xA2 is the stray. Lead 0xC3 gives 0xC0 | 0x21 = U+00E1.
      expected += static_cast<char16_t>(((lead & 0x1F) << 6) | 0x21);
      expected += u"?YZ";
    } else {
      // Three bytes are used, so 0xA3 is the stray and takes "W", "X" and "Y" with it. Lead 0xE3
      // gives 0x3000 | 0x840 | 0x22 = U+3862.
      expected += static_cast<char16_t>(((lead & 0x0F) << 12) | (0x21 << 6) | 0x22);
      expected += u"?Z";
    }
    EXPECT_EQ(DecodeLine(raw), expected);
  }
}

}  // namespace
}  // namespace kestrine
