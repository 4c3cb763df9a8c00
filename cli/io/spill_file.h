// A private temporary file for report text that must come later in the output
// than text still being written. It lives in the system's folder for
// temporary files (TMPDIR, else /tmp; on Windows the user's temporary folder),
// never beside a checked file, readable by its owner only, and it is gone from
// the folder whatever way the program ends: unlinked as soon as it is made on
// POSIX, deleted on close on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "io/output_buffer.h"

namespace kestrine {

class TSpillFile {
 public:
  // Throws TOutputError when no file can be made.
  TSpillFile();
  ~TSpillFile();
  TSpillFile(const TSpillFile&) = delete;
  TSpillFile& operator=(const TSpillFile&) = delete;

  // Throws TOutputError, for example on a full disk.
  void Write(const char* bytes, std::size_t count);
  // Everything written, from the start, to out, a block at a time.
  void CopyTo(TOutputBuffer& out);
  // Everything written, from the start, handed to take a block at a time.
  void ReadBlocks(const std::function<void(std::string_view)>& take) {
    ReadRange(0, INT64_MAX, take);
  }
  // The count bytes written from offset on (fewer where what is written ends
  // first), handed to take a block at a time; writing goes on at the end.
  void ReadRange(std::int64_t offset, std::int64_t count,
                 const std::function<void(std::string_view)>& take);

 private:
  [[noreturn]] void Fail(const char* doing, int error) const;

  std::string Folder;
#ifdef _WIN32
  void* Handle = nullptr;
#else
  int Descriptor = -1;
#endif
};

}  // namespace kestrine
