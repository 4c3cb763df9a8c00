#include "input_blocks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "file_source.h"
#include "standard_input.h"

namespace kestrine {
namespace {

constexpr std::size_t kBlockSize = 1 << 20;

void ReadFileBlocks(const std::string& path, std::vector<char>& block, const TBlockSink& onBlock) {
  TFileSource file(path);
  std::int64_t position = 0;
  for (;;) {
    const std::int64_t size = file.Size();
    if (position >= size) break;
    const auto wanted =
        static_cast<std::size_t>(std::min<std::int64_t>(size - position, kBlockSize));
    const std::size_t got = file.Read(block.data(), wanted);
    if (got == 0) break;
    onBlock(block.data(), got);
    position += static_cast<std::int64_t>(got);
  }
}

void ReadStandardInputBlocks(std::vector<char>& block, const TBlockSink& onBlock) {
  for (;;) {
    const std::size_t got = ReadStandardInput(block.data(), block.size());
    if (got == 0) break;
    onBlock(block.data(), got);
  }
}

}  // namespace

void ReadInputBlocks(const TLintInput& input, const TBlockSink& onBlock) {
  std::vector<char> block(kBlockSize);
  if (input.IsStandardInput()) {
    ReadStandardInputBlocks(block, onBlock);
  } else {
    ReadFileBlocks(input.Path, block, onBlock);
  }
}

}  // namespace kestrine
