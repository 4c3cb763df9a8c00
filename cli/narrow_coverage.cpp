#include "narrow_coverage.h"

#include "narrow_text.h"
#include "unicode_text.h"

namespace kestrine {

TNarrowCoverage::TNarrowCoverage() : States(0x10000, Unknown) {}

bool TNarrowCoverage::Shows(char16_t unit) {
  if (unit < 0x80) return true;
  std::uint8_t& state = States[unit];
  if (state == Unknown) {
    std::string itself;
    AppendUtf8(itself, unit);
    state = ShownAs(unit) == itself ? Kept : Replaced;
  }
  return state == Kept;
}

std::string TNarrowCoverage::ShownAs(char16_t unit) const {
  return Utf8FromNarrow(NarrowFromUnits(std::u16string_view(&unit, 1)));
}

}  // namespace kestrine
