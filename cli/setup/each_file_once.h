// The files a run checks, each once, whatever its spellings: "a" and "./a",
// a link and what it names. The first spelling stands.
#pragma once

#include <string>
#include <vector>

namespace kestrine {

std::vector<std::string> EachFileOnce(const std::vector<std::string>& files);

}  // namespace kestrine
