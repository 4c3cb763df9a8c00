#include "narrow_coverage.h"

#include <cstring>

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

// Japanese text is mostly three-byte characters one after another, and a
// Latin text mostly ASCII: each is taken in a loop of its own.
bool TNarrowCoverage::ShowsAll(std::string_view utf8) {
  const auto* at = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* const end = at + utf8.size();
  while (at != end) {
    const unsigned lead = *at;
    if (lead < 0x80) {
      ++at;
      while (end - at >= 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        if ((word & 0x8080808080808080u) != 0) break;
        at += 8;
      }
      while (at != end && *at < 0x80) ++at;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      if (end - at < 3 || (at[1] & 0xC0) != 0x80 || (at[2] & 0xC0) != 0x80) return false;
      const auto unit =
          static_cast<char16_t>(((lead & 0x0Fu) << 12) | ((at[1] & 0x3Fu) << 6) | (at[2] & 0x3Fu));
      if (unit < 0x800 || (unit >= 0xD800 && unit <= 0xDFFF) || !Shows(unit)) return false;
      at += 3;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      if (end - at < 2 || (at[1] & 0xC0) != 0x80) return false;
      if (!Shows(static_cast<char16_t>(((lead & 0x1Fu) << 6) | (at[1] & 0x3Fu)))) return false;
      at += 2;
    } else {
      return false;
    }
  }
  return true;
}

std::string TNarrowCoverage::ShownAs(char16_t unit) const {
  return Utf8FromNarrow(NarrowFromUnits(std::u16string_view(&unit, 1)));
}

}  // namespace kestrine
