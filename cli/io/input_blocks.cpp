/*
 * Routes one lint input to the standard input reader or the file reader, sharing one sink.
 */
#include "io/input_blocks.h"

#include "io/standard_input.h"

namespace kestrine {

void ReadInputBlocks(const TLintInput& input, const TBlockSink& onBlock) {
  if (input.IsStandardInput()) {
    ReadBlocksToEnd(ReadStandardInput, onBlock);
  } else {
    ReadFileBlocks(input.Path, onBlock);
  }
}

}  // namespace kestrine
