// The command line of kestrine-lint: its options over the project file make
// the settings the run is set up with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "setup/lint_settings.h"

namespace kestrine {

// The settings to run with; or none, when the command line was only a request
// for help, the version or the settings in force, or was wrong: then Output
// holds what was asked for and Error the error, and ExitStatus says how to
// end.
struct TParsedCommandLine {
  std::optional<TLintSettings> Settings;
  int ExitStatus = 0;
  std::string Output;
  std::string Error;
  // --lsp: serve an editor on standard input and output instead.
  bool LanguageServer = false;
};

// arguments: the program's name, then its arguments.
TParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// "1.0.0".
std::string LintVersion();

// "kestrine-lint 1.0.0 (Check for Kestrine Version 2.00 beta.10)".
std::string LintVersionLine();

}  // namespace kestrine
