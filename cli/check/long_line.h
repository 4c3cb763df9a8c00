// A line that has outgrown the memory a line may take before its carriage
// return has come: its bytes wait in a private temporary file, so that a file
// without a carriage return (a file of line feeds is one line to this tool)
// costs no more memory however long it is. Its start stays at hand for what
// only the start decides, such as its key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "io/spill_sink.h"

namespace kestrine {

class TLongLine {
 public:
  // How many bytes of a line stay in memory before it becomes a long line.
  static constexpr std::size_t kMemoryLimit = std::size_t{1} << 20;
  // How many of its first bytes stay at hand: far more than any key that can
  // be a reference name.
  static constexpr std::size_t kStartKept = std::size_t{64} << 10;

  bool Empty() const { return Size == 0; }
  std::int64_t Length() const { return Size; }
  std::string_view Start() const { return Head; }

  // More of the line's bytes, in order. Throws TOutputError when the
  // temporary file cannot be made or written.
  void Append(std::string_view bytes);

  // The whole line, its bytes so far and then rest, read back once its
  // carriage return has come; the long line is empty again.
  std::string TakeWhole(std::string_view rest);

 private:
  std::int64_t Size = 0;
  std::string Head;
  TSpillSink Spill{0};
};

}  // namespace kestrine
