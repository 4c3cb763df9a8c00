#include "check/text_cells.h"

#include "check/file_characters.h"

namespace kestrine {

std::optional<std::size_t> FirstByteOverBudget(std::string_view textBytes, std::int64_t budget,
                                               TNarrowCoverage& coverage) {
  TCellCount cells(coverage);
  std::optional<std::size_t> over;
  // A surrogate pair is one character, which begins with its high half.
  std::size_t characterStart = 0;
  bool afterHigh = false;
  ForEachFileCharacter(textBytes, true, [&](std::size_t start, std::size_t, char16_t unit) {
    // A unit of 0 is dropped by the reader.
    if (unit == 0) return true;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (!(low && afterHigh)) characterStart = start;
    afterHigh = unit >= 0xD800 && unit <= 0xDBFF;
    cells.Add(unit);
    if (cells.Cells() > budget) over = characterStart;
    return !over;
  });
  return over;
}

}  // namespace kestrine
