#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "utf8_decoder.h"

namespace kestrine {

// Which characters narrow text (Shift-JIS) can hold as they are, and how many
// bytes each takes there. Each code unit is tried once and remembered, so
// asking costs nothing after the first time.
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

  // The length of the two- or three-byte UTF-8 character at "at" when it is
  // well formed (no overlong form, no surrogate) and comes back unchanged from
  // narrow text; else 0. Inline: it runs for every such character of a file.
  int ShownLength(const unsigned char* at, const unsigned char* end) {
    const unsigned lead = *at;
    if (lead >= 0xE0 && lead <= 0xEF) {
      if (end - at < 3 || !IsUtf8Continuation(at[1]) || !IsUtf8Continuation(at[2])) return 0;
      const auto unit =
          static_cast<char16_t>(((lead & 0x0Fu) << 12) | ((at[1] & 0x3Fu) << 6) | (at[2] & 0x3Fu));
      if (unit < 0x800 || (unit >= 0xD800 && unit <= 0xDFFF)) return 0;
      return Shows(unit) ? 3 : 0;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      if (end - at < 2 || !IsUtf8Continuation(at[1])) return 0;
      return Shows(static_cast<char16_t>(((lead & 0x1Fu) << 6) | (at[1] & 0x3Fu))) ? 2 : 0;
    }
    return 0;
  }

  // Whether the UTF-8 text is well-formed and every character of it comes back
  // unchanged from narrow text: then the text shows as its own bytes. Plain
  // ASCII is taken eight bytes at a time.
  bool ShowsAll(std::string_view utf8);

  // What the window shows in place of the unit, as UTF-8.
  std::string ShownAs(char16_t unit) const;

  // How many bytes narrow text gives the unit: its cells on the device. A
  // surrogate counts as one alone; a pair is PairCells.
  int Cells(char16_t unit) {
    const std::uint8_t cells = CellsOfUnit[unit];
    return cells != 0 ? cells - 1 : LearnCells(unit);
  }
  int PairCells() const { return SurrogatePairCells; }

 private:
  enum TState : std::uint8_t { Unknown, Kept, Replaced };
  bool Learn(char16_t unit);
  int LearnCells(char16_t unit);
  std::vector<std::uint8_t> States;
  // Each unit's cells and 1, learned the first time it is asked about; 0:
  // not yet.
  std::vector<std::uint8_t> CellsOfUnit;
  int SurrogatePairCells = 0;
};

}  // namespace kestrine
