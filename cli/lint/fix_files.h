// --fix: each file mended by the fixes its findings carry, written through
// the careful writer when its bytes change; with --diff, what would change
// shown as a unified diff, and nothing written.
#pragma once

#include "io/output_buffer.h"
#include "io/output_sink.h"
#include "setup/run_setup.h"

namespace kestrine {

// The exit status so far: with --diff, 1 when a file would change; 2 when a
// fixed file cannot be written. A file that cannot be read is left to the
// check that follows, which reports it.
int FixFiles(TRunSetup& setup, TOutputBuffer& out, TOutputSink& err);

}  // namespace kestrine
