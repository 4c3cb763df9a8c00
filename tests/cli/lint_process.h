// Runs the built kestrine-lint as a separate program, as a script would.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrine::testing {

struct TLintResult {
  int Status = -1;  // the exit status; -1 when a signal ended the program
  std::string Out;
  std::string Err;
};

enum class TLintOutput { Pipe, Terminal };

// Runs kestrine-lint with args, standard input fed from input, and collects what
// it writes. With TLintOutput::Terminal its standard output is a terminal.
// NO_COLOR is removed from its environment.
TLintResult RunLint(const std::vector<std::string>& args, std::string_view input = {},
                    TLintOutput output = TLintOutput::Pipe);

}  // namespace kestrine::testing
