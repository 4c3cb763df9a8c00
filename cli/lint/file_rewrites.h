// The write options (--fix, --sync): each file's bytes remade, written through
// the careful writer when they change; with --diff, what would change shown as
// a unified diff, and nothing written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/file_edits.h"
#include "io/output_buffer.h"
#include "io/output_sink.h"
#include "setup/run_setup.h"

namespace kestrine {

// What a write option makes of a file: the edits of its bytes, or why it
// leaves the file as it is.
struct TRewrite {
  std::vector<TFileEdit> Edits;
  std::optional<std::string> Refusal;
};

// The file's edits, as the fixes its findings carry mend it.
TRewrite FixesOf(TRunSetup& setup, std::string_view bytes);

// The file's edits that put its keys in the reference's order and add the
// lines it lacks; refused for a file that gives a key twice.
TRewrite KeyOrderOf(TRunSetup& setup, std::string_view bytes);

using TRewriter = TRewrite (*)(TRunSetup& setup, std::string_view bytes);

// The exit status so far: with --diff, 1 when a file would change; 2 when a
// file is refused or cannot be written, or cannot be read with --diff (else
// a file that cannot be read is left to the check that follows, which
// reports it).
int RewriteFiles(TRunSetup& setup, TRewriter rewrite, TOutputBuffer& out, TOutputSink& err);

}  // namespace kestrine
