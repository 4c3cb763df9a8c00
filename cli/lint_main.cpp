// kestrine-lint: the window's check of Kestrine language files, for scripts,
// pre-commit hooks and CI.
//
//   options -> reference keys -> for each FILE: TLinter (core's reader and
//   sorting, plus notes) -> text, json or panes report -> exit status
#include <cstdlib>
#include <exception>
#include <iostream>

#include "exit_status.h"
#include "lint_options.h"
#include "lint_program.h"
#include "terminal.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  try {
    const kestrine::TParsedOptions parsed =
        kestrine::ParseLintOptions(argc, argv, std::cout, std::cerr);
    if (!parsed.Options) return parsed.ExitStatus;
    const char* noColour = std::getenv("NO_COLOR");
    const bool colour = !parsed.Options->NoColor && (noColour == nullptr || *noColour == '\0') &&
                        kestrine::StandardOutputIsTerminal();
    return kestrine::RunLint(*parsed.Options, colour, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cout.flush();
    kestrine::WriteLintError(std::cerr, error.what());
    return kestrine::ExitTrouble;
  }
}
