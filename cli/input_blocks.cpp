/*
 * Passes a file or standard input to the sink block by block, so standard input of any length
 * needs only one 1 MiB buffer.
 */
#include "input_blocks.h"

#include <vector>

#include "standard_input.h"

namespace kestrine {
namespace {

constexpr std::size_t kBlockSize = 1 << 20;

void ReadStandardInputBlocks(const TBlockSink& onBlock) {
  std::vector<char> block(kBlockSize);
  for (;;) {
    const std::size_t got = ReadStandardInput(block.data(), block.size());
    if (got == 0) break;
    // The next read overwrites the block, so the sink must copy what it keeps.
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
