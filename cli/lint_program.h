#pragma once

#include <ostream>

#include "lint_options.h"

namespace kestrine {

// Checks every file of the options, each on its own, and reports them all.
// Returns the exit status: the worst of the files'. Errors go to err, worded
// as the window's error box words them.
int RunLint(const TLintOptions& options, bool colour, std::ostream& out, std::ostream& err);

// "kestrine-lint: " and the error box's text for the message.
void WriteLintError(std::ostream& err, const std::string& message);

}  // namespace kestrine
