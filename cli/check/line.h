// One line of a language file as the check reads it, however long. A line
// that fits in memory is held whole; one that outgrows the memory a line may
// take before its carriage return has come waits in a private temporary file,
// so that a line costs no more memory however long it is (a file of line
// feeds is one line to this tool). Either way its start is at hand for what
// only the start decides, such as a key that may be misspelt, and the rest is
// read as often as the line's check and its report need it, a part at a time:
// a held line is a line of one part.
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

class TLine {
 public:
  // How many bytes of a line stay in memory before it waits in a file.
  static constexpr std::size_t kMemoryLimit = std::size_t{1} << 20;
  // How many of a waiting line's first bytes stay at hand: far more than any
  // key that can be a reference name.
  static constexpr std::size_t kStartKept = std::size_t{64} << 10;

  // The line is these bytes, borrowed until it is cleared.
  void Hold(std::string_view bytes) {
    Whole = bytes;
    WholeHere = true;
  }
  // More of a line too long to hold, in order. Throws TOutputError when the
  // temporary file cannot be made or written.
  void Append(std::string_view bytes);

  // Whether the whole line is here, as Start.
  bool Held() const { return WholeHere; }
  bool Empty() const { return Size == 0 && !Held(); }
  std::int64_t Length() const { return Held() ? static_cast<std::int64_t>(Whole.size()) : Size; }
  // The whole line when held, else its first kStartKept bytes.
  std::string_view Start() const { return Held() ? Whole : std::string_view(Head); }

  // The line's units, as the reader decodes the whole line, handed to take a
  // part at a time; each part ends with a whole character.
  void ForEachUnitPart(const TUnitPartSink& take);

  // The hash of its bytes (TLineHash).
  std::uint32_t HashOfBytes();

  // The line is done with: empty again. A held line, most lines, has nothing
  // to give back.
  void Clear() {
    if (!WholeHere) return ClearWaiting();
    Whole = std::string_view();
    WholeHere = false;
  }

 private:
  void ClearWaiting();

  std::string_view Whole;
  bool WholeHere = false;
  std::int64_t Size = 0;
  std::string Head;
  TSpillSink Spill{0};
  std::u16string Units;
};

}  // namespace kestrine
