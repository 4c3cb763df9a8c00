#pragma once

#include <string>
#include <vector>

namespace kestrine {

// The whole of kestrine-lint once its command line is UTF-8, whatever the
// platform handed over: the program's name first, then the arguments. Returns
// the exit status.
int LintMain(const std::vector<std::string>& arguments);

}  // namespace kestrine
