// How kestrine-lint words an error on standard error: one line that begins
// with the program's name, its control characters shown as symbols (raw, a
// line break in a file name would start a line of its own, which a CI runner
// could take for a command).
#pragma once

#include <string>

#include "io/output_sink.h"
#include "setup/setup_error.h"

namespace kestrine {

// After an error in the options.
inline constexpr const char* kRunHelpLine = "Run 'kestrine-lint --help' for the options.\n";

// "kestrine-lint: message", and the line that points to --help after it when
// the fault is in the options.
std::string LintErrorLine(const std::string& message, bool withHelp = false);

// A setup's error as the command line words it.
std::string LintErrorLine(const TSetupError& error);

// "kestrine-lint: " and the error box's text for the message, as one line.
void WriteLintError(TOutputSink& err, const std::string& message);

}  // namespace kestrine
