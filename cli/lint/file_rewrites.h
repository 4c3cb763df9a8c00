// The write options (--fix, --sync): each file's bytes remade, written through
// the careful writer when they change; with --diff, what would change shown as
// a unified diff, and nothing written. A file is read once, and kept in a
// private temporary file while its new bytes are made from it: a file of any
// size takes memory for its lines' places, not for its bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/file_edits.h"
#include "check/lint_check.h"
#include "io/output_buffer.h"
#include "io/output_sink.h"
#include "setup/run_setup.h"

namespace kestrine {

// What a write option makes of a file: the edits of its bytes and the line
// end they add, or why it leaves the file as it is.
struct TRewritePlan {
  // How many bytes the file has.
  std::int64_t Size = 0;
  std::vector<TPiecedEdit> Edits;
  std::string_view LineEnd = "\r\n";
  std::optional<std::string> Refusal;
};

// blocks: the file's bytes, handed over once.
using TRewriter = TRewritePlan (*)(TRunSetup& setup, const TBlockSource& blocks);

// The fixes the file's findings carry, of the kinds asked for.
TRewritePlan FixesOf(TRunSetup& setup, const TBlockSource& blocks);

// The file's keys put in the reference's order and the lines it lacks added;
// refused for a file that gives a key twice.
TRewritePlan KeyOrderOf(TRunSetup& setup, const TBlockSource& blocks);

// The exit status so far: with --diff, 1 when a file would change; 2 when a
// file is refused or cannot be written, or cannot be read with --diff (else
// a file that cannot be read is left to the check that follows, which
// reports it).
int RewriteFiles(TRunSetup& setup, TRewriter rewrite, TOutputBuffer& out, TOutputSink& err);

}  // namespace kestrine
