#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrine {

// Which characters narrow text (Shift-JIS) can hold as they are. Each code unit
// is tried once and remembered, so asking costs nothing after the first time.
class TNarrowCoverage {
 public:
  TNarrowCoverage();

  // Whether the unit comes back unchanged from narrow text. Not meaningful for
  // a surrogate, which never stands alone in a decoded line of this program.
  bool Shows(char16_t unit) {
    if (unit < 0x80) return true;
    const std::uint8_t state = States[unit];
    return state != Unknown ? state == Kept : Learn(unit);
  }

  // Whether the UTF-8 text is well-formed and every character of it comes back
  // unchanged from narrow text: then the text shows as its own bytes. Plain
  // ASCII is taken eight bytes at a time.
  bool ShowsAll(std::string_view utf8);

  // What the window shows in place of the unit, as UTF-8.
  std::string ShownAs(char16_t unit) const;

 private:
  enum TState : std::uint8_t { Unknown, Kept, Replaced };
  bool Learn(char16_t unit);
  std::vector<std::uint8_t> States;
};

}  // namespace kestrine
