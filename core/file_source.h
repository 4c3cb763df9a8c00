// The file layer seam: a language file opened for reading only, asked its size
// and read in blocks. One implementation file per platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "file_error.h"

namespace kestrine {

class TFileSource {
 public:
  // Throws TFileError when the path cannot be opened for reading, or names a
  // folder.
  explicit TFileSource(const std::string& path);
  ~TFileSource();
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;

  // The size as the file has it now; 0 for a device or pipe.
  std::int64_t Size() const;

  // Whether the file is a stream that has no size: a pipe, a FIFO or a socket,
  // whose bytes are there only until read.
  bool IsStream() const;

  // Reads up to count bytes; 0 at the end. Throws TFileError when a read fails.
  std::size_t Read(char* buffer, std::size_t count);

 private:
  std::string Path;
#ifdef _WIN32
  void* Handle;  // the system's HANDLE
#else
  int Descriptor;
#endif
};

}  // namespace kestrine
