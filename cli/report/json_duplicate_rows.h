// The JSON report's duplicate pane, kept until the findings before it are
// written. Its row is two line numbers and a name ("3 and 10: Name="), so three
// numbers are kept for it, a few bytes where the row's text takes forty: the
// temporary file it may spill to stays small. The rows are written when they
// are handed on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/output_buffer.h"
#include "io/spill_sink.h"

namespace kestrine {

class TJsonDuplicateRows {
 public:
  explicit TJsonDuplicateRows(std::size_t memoryLimit = std::size_t{1} << 20)
      : Spill(memoryLimit) {}

  // The row of a name, the reference list's entry itemIndex, given first on
  // firstLineNumber and again on lineNumber.
  void Add(std::int64_t firstLineNumber, std::int64_t lineNumber, std::int64_t itemIndex);

  // The rows, in order, as a JSON array into out; then there are none. A row's
  // string is its line numbers as the pane writes them, then tails[itemIndex]:
  // the rest of the string, escaped, with its closing quote.
  void MoveTo(TOutputBuffer& out, const std::vector<std::string>& tails);

 private:
  TSpillSink Spill;
  TOutputBuffer Numbers{Spill};
  std::int64_t LastLineNumber = 0;
};

}  // namespace kestrine
