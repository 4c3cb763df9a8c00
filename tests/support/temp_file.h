#pragma once

#include <string>
#include <string_view>

namespace kestrine::testing {

// A file in a fresh temporary folder, removed with the object.
class TTempFile {
 public:
  explicit TTempFile(std::string_view bytes, std::string_view name = "messages.test");
  ~TTempFile();
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  const std::string& Path() const { return FilePath; }
  const std::string& Folder() const { return FolderPath; }

 private:
  std::string FolderPath;
  std::string FilePath;
};

// The bytes of the file at path; empty when it cannot be read.
std::string FileBytes(const std::string& path);

}  // namespace kestrine::testing
