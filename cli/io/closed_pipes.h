// A write to a pipe whose reader has gone. On POSIX systems the SIGPIPE it
// raises ends the program, which suits a command line piped into a reader
// that stops early; a program that must end as its protocol says cannot
// allow it. Windows raises no signal: the write fails.
#pragma once

namespace kestrine {

// From now on such a write fails (EPIPE) as any other write can.
void FailWritesToClosedPipes();

}  // namespace kestrine
