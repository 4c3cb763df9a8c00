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

// Where its standard output goes: a pipe, a terminal, /dev/full, which fails
// every write as a full disk does, or a file past a file size limit of 4 KiB.
// ClosedPipe: a pipe that no one reads any more, with SIGPIPE ignored, as a
// program that ended early (head) leaves it; ClosedPipeWithSignal: the same
// with SIGPIPE at its default action, as a shell or an editor starts a program.
enum class TLintOutput { Pipe, Terminal, FullDisk, SizeLimit, ClosedPipe, ClosedPipeWithSignal };

// Runs kestrine-lint with args, standard input fed from input, and collects what
// it writes. NO_COLOR is removed from its environment; TMPDIR is set to tmpdir
// when that is not empty.
TLintResult RunLint(const std::vector<std::string>& args, std::string_view input = {},
                    TLintOutput output = TLintOutput::Pipe, const std::string& tmpdir = {});

// Help text as paragraphs: each line break, with the indent after it, one space.
std::string Unwrapped(std::string_view text);

}  // namespace kestrine::testing
