#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "narrow_text.h"

namespace kestrine {
namespace {

// The converter is asked once per character and its answers are kept, which
// is right only if every character converts on its own exactly as it does
// within a longer text. A lone surrogate at the end sends the longer text
// through the converter whole, so each character's kept answer is checked
// against the converter's own.
TEST(NarrowFromUnits, EveryCharacterConvertsAloneAsWithinAText) {
  for (char32_t code = 0x80; code <= 0xFFFF; ++code) {
    const auto unit = static_cast<char16_t>(code);
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    const std::string alone = NarrowFromUnits(std::u16string(1, unit));
    const std::u16string within = u"x" + std::u16string(2, unit) + u"y\xD800";
    ASSERT_EQ(NarrowFromUnits(within), "x" + alone + alone + "y?") << "U+" << std::hex << code;
  }
}

// Shift-JIS read by iconv alone, a byte it cannot read shown as U+FFFD and
// skipped: the reading that the kept answers must give.
std::string Utf8ByIconv(std::string_view narrow) {
  const iconv_t converter = iconv_open("UTF-8", "CP932");
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
  std::string utf8;
  char* in = const_cast<char*>(narrow.data());
  std::size_t inLeft = narrow.size();
  while (inLeft > 0) {
    char chunk[64];
    char* out = chunk;
    std::size_t outLeft = sizeof chunk;
    const bool stopped =
        iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1);
    const int error = errno;
    utf8.append(chunk, static_cast<std::size_t>(out - chunk));
    if (stopped && error != E2BIG) {
      utf8 += "\xEF\xBF\xBD";
      ++in;
      --inLeft;
    }
  }
  iconv_close(converter);
  return utf8;
}

// Every byte after an ASCII one, with every byte after it, within a text and
// at its end: each reads as iconv reads it there.
TEST(Utf8FromNarrow, EveryByteAndPairReadsAsIconvReadsIt) {
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    const std::string alone = "x" + std::string(1, static_cast<char>(lead));
    ASSERT_EQ(Utf8FromNarrow(alone), Utf8ByIconv(alone)) << std::hex << lead << " at the end";
    for (unsigned next = 0; next <= 0xFF; ++next) {
      const std::string pair = alone + static_cast<char>(next);
      ASSERT_EQ(Utf8FromNarrow(pair), Utf8ByIconv(pair)) << std::hex << lead << " " << next;
      ASSERT_EQ(Utf8FromNarrow(pair + "y"), Utf8ByIconv(pair + "y"))
          << std::hex << lead << " " << next << " y";
    }
  }
}

}  // namespace
}  // namespace kestrine
