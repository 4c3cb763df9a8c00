// The patterns that name files in the project file and keys in its [width]
// table: "*" stands for any run of bytes and "?" for one byte; every other
// byte stands for itself.
#pragma once

#include <string_view>

namespace kestrine {

bool NameMatches(std::string_view pattern, std::string_view name);

}  // namespace kestrine
