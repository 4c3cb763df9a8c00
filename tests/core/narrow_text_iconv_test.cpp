#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace kestrine
