// The cells a text takes on the device: the bytes of its narrow text, as the
// window converts it. A character Shift-JIS lacks counts as what it becomes
// ("?" or its best fit); a byte the reader drops counts nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "check/narrow_coverage.h"

namespace kestrine {

// Counts a text's cells from its units, a part at a time.
class TCellCount {
 public:
  explicit TCellCount(TNarrowCoverage& coverage) : Coverage(coverage) {}

  // More of the text's units, in order: a surrogate pair may be split
  // between two parts.
  void Add(std::u16string_view units) {
    for (const char16_t unit : units) Add(unit);
  }
  void Add(char16_t unit) {
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (low && HighCells >= 0) {
      Count += Coverage.PairCells() - HighCells;
      HighCells = -1;
      return;
    }
    const int cells = Coverage.Cells(unit);
    Count += cells;
    HighCells = unit >= 0xD800 && unit <= 0xDBFF ? cells : -1;
  }
  std::int64_t Cells() const { return Count; }

 private:
  TNarrowCoverage& Coverage;
  std::int64_t Count = 0;
  // The cells of the high surrogate just counted alone; -1 after any other.
  int HighCells = -1;
};

// Where the first character that does not fit in budget cells begins among
// a text's bytes as they stand in the file (from just past its key's "=" to
// its line's carriage return, control bytes and all); none when it fits.
std::optional<std::size_t> FirstByteOverBudget(std::string_view textBytes, std::int64_t budget,
                                               TNarrowCoverage& coverage);

}  // namespace kestrine
