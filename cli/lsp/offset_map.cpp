/*
 * Finds by binary search the last stretch that starts at or before a byte offset, and carries the
 * distance into it over to the text.
 */
#include "lsp/offset_map.h"

#include <algorithm>

namespace kestrine {

std::size_t TOffsetMap::TextOffset(std::int64_t byteOffset) const {
  if (Runs.empty()) return static_cast<std::size_t>(byteOffset);
  auto after = std::upper_bound(
      Runs.begin(), Runs.end(), byteOffset,
      [](std::int64_t offset, const TStretch& run) { return offset < run.ByteStart; });
  const TStretch& found = after == Runs.begin() ? Runs.front() : *(after - 1);
  if (byteOffset < found.ByteStart) return found.TextStart;
  const auto into = static_cast<std::size_t>(byteOffset - found.ByteStart);
  switch (found.Run) {
    case TRun::Same:
      return found.TextStart + into;
    case TRun::Latin1:
      // Three bytes into a stretch whose text starts at 10 gives 16.
      return found.TextStart + 2 * into;
    case TRun::Other:
      break;
  }
  return found.TextStart;
}

}  // namespace kestrine
