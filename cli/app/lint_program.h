#pragma once

#include <string>

#include "app/lint_options.h"
#include "io/output_buffer.h"
#include "io/output_sink.h"

namespace kestrine {

// Checks every file of the options, each on its own, and reports them all in
// the options' format into out. Returns the exit status: the worst of the
// files'. Errors go to err, worded as the window's error box words them.
int RunLint(const TLintOptions& options, bool colour, TOutputBuffer& out, TOutputSink& err);

// "kestrine-lint: " and the error box's text for the message, as one line.
void WriteLintError(TOutputSink& err, const std::string& message);

}  // namespace kestrine
