#pragma once

#include <cstdint>
#include <string>

namespace kestrine::bench {

// The path of the corpus of that size and kind in the scratch folder
// ($KESTRINE_CORPUS_DIR, else corpus/ in the build folder), written first if it is not
// there yet. The name carries the generator's version, so a changed generator
// never reuses an old file.
std::string CorpusFile(std::uint64_t size, bool asciiOnly);

}  // namespace kestrine::bench
