/*
 * Gives a test a file with exact bytes in a folder of its own, and reads files back byte for byte.
 * The constructor makes the folder first and then the file in it; the destructor removes the
 * folder with whatever the test added.
 */
#include "temp_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace kestrine::testing {
namespace {

// A new folder under the system's temporary folder, made for this object alone.
std::string NewTempFolder() {
  const auto base = std::filesystem::temp_directory_path();
#ifdef _WIN32
  // No mkdtemp here: fresh random names until one is created.
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto folder = base / ("kestrine-" + std::to_string(random()));
    // False means the name is already taken, so the loop draws another; other failures throw.
    if (std::filesystem::create_directory(folder)) return folder.string();
  }
  throw std::runtime_error("cannot make a folder in " + base.string());
#else
  std::string pattern = (base / "kestrine-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
#endif
}

}  // namespace

TTempFile::TTempFile(std::string_view bytes, std::string_view name) {
  FolderPath = NewTempFolder();
  FilePath = FolderPath + "/" + std::string(name);
  std::ofstream out(FilePath, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + FilePath);
}

TTempFile::~TTempFile() {
  std::error_code ignored;
  // The overload with an error code is used because a destructor must not throw when removal
  // fails.
  std::filesystem::remove_all(FolderPath, ignored);
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace kestrine::testing
