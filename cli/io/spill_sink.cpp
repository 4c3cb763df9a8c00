/*
 * Collects text in Memory until a write would pass MemoryLimit, then moves it all to a file that
 * takes every later write, so the order holds. Failures come as exceptions, not as a false result.
 */
#include "io/spill_sink.h"

namespace kestrine {

bool TSpillSink::Write(std::string_view bytes) {
  // The limit itself still fits: with a limit of 10 and 8 bytes held, 2 more stay in memory, but 3
  // start the file.
  if (!File && Memory.size() + bytes.size() <= MemoryLimit) {
    Memory.append(bytes);
    return true;
  }
  if (!File) {
    File = std::make_unique<TSpillFile>();
    File->Write(Memory.data(), Memory.size());
    Memory.clear();
    Memory.shrink_to_fit();
  }
  File->Write(bytes.data(), bytes.size());
  return true;
}

void TSpillSink::MoveTo(TOutputBuffer& out) {
  if (File) {
    out.Drain();
    File->CopyTo(out);
    File.reset();
  } else {
    out.Append(Memory);
    out.EndRecord();
    Memory.clear();
  }
}

void TSpillSink::MoveTo(const std::function<void(std::string_view)>& take) {
  if (File) {
    File->ReadBlocks(take);
    File.reset();
  } else {
    // With nothing written, take still gets one empty block, unlike in ReadBack.
    take(Memory);
    Memory.clear();
  }
}

void TSpillSink::ReadBack(const std::function<void(std::string_view)>& take) {
  if (File) {
    File->ReadBlocks(take);
  } else if (!Memory.empty()) {
    take(Memory);
  }
}

void TSpillSink::Clear() {
  File.reset();
  Memory.clear();
}

}  // namespace kestrine
