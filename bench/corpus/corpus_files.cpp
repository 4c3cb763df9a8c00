/*
 * Hands out corpus files by path, generating one on the first request for its size and kind; later
 * calls, in this process or another, find it by name alone and never look at its content.
 */
#include "corpus_files.h"

#include <cstdlib>
#include <filesystem>

#include "built_in_names.h"
#include "corpus_writer.h"

namespace kestrine::bench {
namespace {

constexpr const char* kGeneratorVersion = "v1";

std::filesystem::path CorpusFolder() {
  const char* folder = std::getenv("KESTRINE_CORPUS_DIR");
  return folder != nullptr && *folder != '\0' ? folder : KESTRINE_DEFAULT_CORPUS_DIR;
}

}  // namespace

std::string CorpusFile(std::uint64_t size, bool asciiOnly) {
  const std::filesystem::path folder = CorpusFolder();
  std::filesystem::create_directories(folder);
  const std::filesystem::path path =
      folder / ("messages." + std::string(kGeneratorVersion) + "-" + std::to_string(size) +
                (asciiOnly ? "-ascii" : "-mixed"));
  if (!std::filesystem::exists(path)) {
    TCorpusOptions options;
    // Seed keeps its default, which is why the file name needs no seed.
    options.Size = size;
    options.AsciiOnly = asciiOnly;
    TCorpusWriter(BuiltInReferenceNames(), options).WriteFile(path.string());
  }
  return path.string();
}

}  // namespace kestrine::bench
