#pragma once

#include <cstddef>

namespace kestrine {

// Reads up to count bytes of standard input, as raw bytes; 0 at its end.
// Throws TFileError when a read fails.
std::size_t ReadStandardInput(char* buffer, std::size_t count);

}  // namespace kestrine
