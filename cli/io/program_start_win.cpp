/*
 * Turns the UTF-16 arguments of wmain into UTF-8 strings, keeping their order and the program's
 * name first.
 */
#include "io/program_start.h"

#include "wide_text_win.h"

namespace kestrine {

std::vector<std::string> StartProgram(int argc, TProgramArgument** argv) {
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) arguments.push_back(Utf8FromWide(argv[i]));
  return arguments;
}

}  // namespace kestrine
