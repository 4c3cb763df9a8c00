// A file's bytes cut into lines as the check reads them, however long a line
// is: held while it fits in memory, waiting in a temporary file once it
// outgrows it (TLine).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "check/line.h"
#include "line_splitter.h"

namespace kestrine {

class TLineReader {
 public:
  explicit TLineReader(std::size_t heldLineLimit = TLine::kMemoryLimit)
      : HeldLineLimit(heldLineLimit) {}

  // Calls onLine(TLine&) for each line ended within the bytes; the line is
  // cleared once onLine returns.
  template <typename TOnLine>
  void Feed(const char* bytes, std::size_t count, TOnLine&& onLine) {
    Splitter.Feed(bytes, count, [&](std::string_view raw) {
      if (Line.Empty()) {
        Line.Hold(raw);
      } else {
        Line.Append(raw);
      }
      onLine(Line);
      Line.Clear();
    });
    if (Splitter.Unfinished().size() > HeldLineLimit) {
      Line.Append(Splitter.Unfinished());
      Splitter.DropUnfinished();
    }
  }

  // The line being read: empty between lines, unless it has outgrown memory
  // (Unfinished then keeps the bytes that came after those it holds).
  TLine& Current() { return Line; }
  const TLine& Current() const { return Line; }
  // Bytes since the last carriage return that the line does not hold yet.
  const std::string& Unfinished() const { return Splitter.Unfinished(); }

 private:
  std::size_t HeldLineLimit;
  TLineSplitter Splitter;
  TLine Line;
};

}  // namespace kestrine
