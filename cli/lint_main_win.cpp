// On Windows the command line is taken as UTF-16, so file names in any script
// arrive whole; the ANSI code page would turn what it lacks into "?".
#include <string>
#include <vector>

#include "lint_entry.h"
#include "wide_text_win.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) arguments.push_back(kestrine::Utf8FromWide(argv[i]));
  return kestrine::LintMain(arguments);
}
