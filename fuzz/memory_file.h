#pragma once

#include <cstddef>
#include <string>

namespace kestrine::fuzz {

// A file that lives in memory only, reachable by a path like any other, so
// that the check reads each input through the real file layer without
// touching the disk.
class TMemoryFile {
 public:
  TMemoryFile();
  ~TMemoryFile();
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;

  // Makes the file hold exactly these bytes.
  void Replace(const void* bytes, std::size_t size);
  const std::string& Path() const { return FilePath; }

 private:
  int Descriptor;
  std::string FilePath;
};

}  // namespace kestrine::fuzz
