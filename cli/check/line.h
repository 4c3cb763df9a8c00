// A line that has outgrown the memory a line may take before its carriage
// return has come: its bytes wait in a private temporary file, so that a line
// costs no more memory however long it is (a file of line feeds is one line to
// this tool). Its start stays at hand for what only the start decides, such as
// a key that may be misspelt; the rest is read back, as often as the line's
// check and its report need it, a part at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "io/spill_sink.h"

namespace kestrine {

// Takes the decoded units of a line, a part at a time.
using TUnitPartSink = std::function<void(std::u16string_view units)>;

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

  // The line's units, as the reader decodes the whole line, handed to take a
  // part at a time; each part ends with a whole character.
  void ForEachUnitPart(const TUnitPartSink& take);

  // The hash of its bytes (TLineHash), read back.
  std::uint32_t HashOfBytes();

  // The line is done with: empty again.
  void Clear();

 private:
  std::int64_t Size = 0;
  std::string Head;
  TSpillSink Spill{0};
};

}  // namespace kestrine
