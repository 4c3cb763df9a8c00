#include "check/narrow_coverage.h"

#include "byte_scan.h"
#include "check/unicode_text.h"
#include "narrow_text.h"

namespace kestrine {

TNarrowCoverage::TNarrowCoverage() : States(0x10000, Unknown), CellsOfUnit(0x10000, 0) {
  constexpr char16_t pair[] = {0xD83D, 0xDE00};
  SurrogatePairCells = static_cast<int>(NarrowFromUnits(std::u16string_view(pair, 2)).size());
}

int TNarrowCoverage::LearnCells(char16_t unit) {
  const auto cells = static_cast<int>(NarrowFromUnits(std::u16string_view(&unit, 1)).size());
  CellsOfUnit[unit] = static_cast<std::uint8_t>(cells + 1);
  return cells;
}

// The first time a unit is asked about, it goes through narrow text and back.
bool TNarrowCoverage::Learn(char16_t unit) {
  std::string itself;
  AppendUtf8(itself, unit);
  const bool kept = ShownAs(unit) == itself;
  States[unit] = kept ? Kept : Replaced;
  return kept;
}

// A Latin text is mostly ASCII, taken eight bytes at a time.
bool TNarrowCoverage::ShowsAll(std::string_view utf8) {
  const auto* at = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* const end = at + utf8.size();
  while (at != end) {
    if (*at < 0x80) {
      ++at;
      while (end - at >= 8 && HighBytes(LoadWord(at)) == 0) at += 8;
      while (at != end && *at < 0x80) ++at;
    } else {
      const int length = ShownLength(at, end);
      if (length == 0) return false;
      at += length;
    }
  }
  return true;
}

std::string TNarrowCoverage::ShownAs(char16_t unit) const {
  return Utf8FromNarrow(NarrowFromUnits(std::u16string_view(&unit, 1)));
}

}  // namespace kestrine
