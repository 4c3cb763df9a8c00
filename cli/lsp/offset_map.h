// Leads from offsets in the bytes a check read to offsets in the editor's
// text, where the editor showed some bytes in others: a byte-order mark taken
// off, its own line ends, U+FFFD for bytes that are not UTF-8, or every byte
// above 0x7F read as Latin-1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrine {

class TOffsetMap {
 public:
  enum class TRun {
    Same,    // the same bytes
    Other,   // shown in other bytes: each offset within stands at their start
    Latin1,  // bytes above 0x7F, each shown in two
  };

  // The text's offset for a byte offset.
  std::size_t TextOffset(std::int64_t byteOffset) const;

  // From byte offset byteStart on, the bytes stand in the text at textStart,
  // as run says.
  void Add(std::int64_t byteStart, std::size_t textStart, TRun run) {
    Runs.push_back({byteStart, textStart, run});
  }

 private:
  struct TStretch {
    std::int64_t ByteStart;
    std::size_t TextStart;
    TRun Run;
  };
  // In order; none: the bytes are the text.
  std::vector<TStretch> Runs;
};

}  // namespace kestrine
