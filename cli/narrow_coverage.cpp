#include "narrow_coverage.h"

#include "narrow_text.h"
#include "unicode_text.h"

namespace kestrine {

TNarrowCoverage::TNarrowCoverage() : States(0x10000, Unknown) {}

// The first time a unit is asked about, it goes through narrow text and back.
bool TNarrowCoverage::Learn(char16_t unit) {
  std::string itself;
  AppendUtf8(itself, unit);
  const bool kept = ShownAs(unit) == itself;
  States[unit] = kept ? Kept : Replaced;
  return kept;
}

std::string TNarrowCoverage::ShownAs(char16_t unit) const {
  return Utf8FromNarrow(NarrowFromUnits(std::u16string_view(&unit, 1)));
}

}  // namespace kestrine
