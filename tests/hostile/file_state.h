#pragma once

#include <sys/stat.h>

#include <string>

namespace kestrine::testing {

// What a write, a truncation, a replacement or a change of mode would alter.
struct TFileState {
  std::string Bytes;
  struct stat Status {};
};

TFileState StateOf(const std::string& path);

// Sets the file's access and modification times well in the past, so that
// any later write would show.
void SetOldTimes(const std::string& path);

// Expects the same bytes, size, modification and change times, file and mode.
void ExpectSameFile(const TFileState& before, const TFileState& after);

}  // namespace kestrine::testing
