// A text a finding quotes, collected as it comes: its first kQuotedBytes,
// cut where a character starts, and the length of the whole. A key or text of
// any length costs a finding the same memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "check/finding.h"

namespace kestrine {

class TQuotedText {
 public:
  void Clear() {
    Start.clear();
    Length = 0;
  }
  void Add(std::string_view utf8);
  // Decoded units, each written in UTF-8 as the reports write units.
  void AddUnits(std::u16string_view units);

  // Borrows from this until it is added to or cleared.
  TQuoted Quoted() const;
  std::int64_t WholeLength() const { return Length; }

 private:
  std::string Start;
  std::int64_t Length = 0;
};

// A text held whole, quoted as TQuotedText quotes it.
TQuoted QuotedStart(std::string_view utf8);

}  // namespace kestrine
