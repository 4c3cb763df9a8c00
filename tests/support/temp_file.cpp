#include "temp_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kestrine::testing {

TTempFile::TTempFile(std::string_view bytes, std::string_view name) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrine-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  FolderPath = pattern;
  FilePath = FolderPath + "/" + std::string(name);
  std::ofstream out(FilePath, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + FilePath);
}

TTempFile::~TTempFile() {
  std::error_code ignored;
  std::filesystem::remove_all(FolderPath, ignored);
}

}  // namespace kestrine::testing
