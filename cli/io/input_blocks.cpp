#include "io/input_blocks.h"

#include <vector>

#include "io/standard_input.h"

namespace kestrine {
namespace {

void ReadStandardInputBlocks(const TBlockSink& onBlock) {
  std::vector<char> block(kReadBlockSize);
  for (;;) {
    const std::size_t got = ReadStandardInput(block.data(), block.size());
    if (got == 0) break;
    onBlock(block.data(), got);
  }
}

}  // namespace

void ReadInputBlocks(const TLintInput& input, const TBlockSink& onBlock) {
  if (input.IsStandardInput()) {
    ReadStandardInputBlocks(onBlock);
  } else {
    ReadFileBlocks(input.Path, onBlock);
  }
}

}  // namespace kestrine
