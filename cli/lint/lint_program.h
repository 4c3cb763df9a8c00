#pragma once

#include <string>

#include "io/output_buffer.h"
#include "io/output_sink.h"
#include "lint/command_line.h"
#include "setup/lint_settings.h"

namespace kestrine {

// Sets up the run the settings ask for, checks every file of theirs, each on
// its own, and reports them all in their format into out. Returns the exit
// status: the worst of the files'. Errors go to err, worded as the window's
// error box words them.
int RunLint(const TLintSettings& settings, bool colour, TOutputBuffer& out, TOutputSink& err);

// What the command line asked for: the help, the version or the settings in
// force written to out, its error to err, or the run, in colour on a
// terminal unless told otherwise. Returns the exit status.
int RunCommandLine(const TParsedCommandLine& parsed, TOutputBuffer& out, TOutputSink& err);

}  // namespace kestrine
