// Where the lint gets a language file's bytes from.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "language_file_reader.h"

namespace kestrine {

// A FILE argument: a path, or "-" for standard input.
struct TLintInput {
  std::string Path;

  bool IsStandardInput() const { return Path == "-"; }
  // How diagnostics name it.
  std::string DisplayName() const { return IsStandardInput() ? "<stdin>" : Path; }
};

// Hands over the input's bytes block by block. A file is read as the window's
// reader reads it (ReadFileBlocks): a pipe or FIFO to its end, a device not at
// all. Standard input is read to its end whatever it is. Throws TFileError.
void ReadInputBlocks(const TLintInput& input, const TBlockSink& onBlock);

}  // namespace kestrine
