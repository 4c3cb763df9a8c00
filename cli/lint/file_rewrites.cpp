/*
 * Remakes each file of the settings by running a rewriter over its blocks while a spill file keeps
 * a copy of them. The plan that comes back holds edits only, so the bytes between them are read
 * back from that copy when the diff or the new file is put together. The rewriter therefore has to
 * draw the blocks before anything reads the copy.
 */
#include "lint/file_rewrites.h"

#include <algorithm>
#include <string>

#include "check/fix_collector.h"
#include "check/key_order.h"
#include "file_error.h"
#include "io/input_blocks.h"
#include "io/output_error.h"
#include "io/replaced_file.h"
#include "io/spill_file.h"
#include "lint/exit_status.h"
#include "lint/lint_errors.h"
#include "report/unified_diff.h"
#include "shown_text.h"

namespace kestrine {
TRewritePlan FixesOf(TRunSetup& setup, const TBlockSource& blocks) {
  // Settings.Fix must be set. The check below fills the collector, so its edits are read only
  // after it.
  TFixCollector fixes(*setup.Settings.Fix);
  const std::int64_t size = setup.Linter->Check(blocks, fixes).Bytes;
  return {size, PiecedEdits(fixes.Edits(), size), "\r\n", std::nullopt};
}

TRewritePlan KeyOrderOf(TRunSetup& setup, const TBlockSource& blocks) {
  const TRunInputs& inputs = *setup.Inputs;
  TKeyOrderPlan plan = KeyOrderPlan(*setup.Linter, inputs.Texts ? &*inputs.Texts : nullptr, blocks);
  if (const std::optional<TRepeatedKey>& repeated = plan.Repeated) {
    return {plan.Size,
            {},
            plan.LineEnd,
            "the keys cannot be put in order: lines " + std::to_string(repeated->FirstLine) +
                " and " + std::to_string(repeated->Line) + " both give \"" + repeated->Key +
                "\"; keep one of them (the editor's quick fix of the later one removes it)."};
  }
  return {plan.Size, std::move(plan.Edits), plan.LineEnd, std::nullopt};
}

int RewriteFiles(TRunSetup& setup, TRewriter rewriter, TOutputBuffer& out, TOutputSink& err) {
  const TLintSettings& settings = setup.Settings;
  // Accepted or not, a finding's fix mends the file.
  setup.Linter->UseBaseline(nullptr);
  int status = ExitClean;
  for (const std::string& path : settings.Files) {
    TSpillFile kept;
    const TBlockSource blocks = [&](const TBlockSink& onBlock) {
      ReadInputBlocks(TLintInput{path}, [&](const char* bytes, std::size_t count) {
        kept.Write(bytes, count);
        onBlock(bytes, count);
      });
    };
    TRewritePlan plan;
    try {
      plan = rewriter(setup, blocks);
    } catch (const TFileError& error) {
      // With --diff the run ends without the check that would report this file, so the error is
      // told here.
      if (!settings.Diff) continue;
      WriteLintError(err, error.what());
      status = ExitTrouble;
      continue;
    }
    if (plan.Refusal) {
      WriteLintError(err, ShowControls(path) + ": " + *plan.Refusal);
      status = ExitTrouble;
      continue;
    }
    TRewrite rewrite{plan.Size,
                     [&kept](std::int64_t from, std::int64_t to, const TBytePart& take) {
                       if (to > from) kept.ReadRange(from, to - from, take);
                     },
                     std::move(plan.Edits), plan.LineEnd};
    // Edits that put back the same bytes would otherwise get an unchanged file written again, or
    // give status 1 under --diff.
    DropEditsThatChangeNothing(rewrite);
    if (rewrite.Edits.empty()) continue;
    if (settings.Diff) {
      WriteUnifiedDiff(out, ShowControls(path), rewrite);
      out.Drain();
      // The maximum keeps an earlier file's 2 from falling to 1.
      status = std::max<int>(status, ExitFindings);
      continue;
    }
    try {
      // The parts between edits come from the kept copy, not from path, while path is being
      // replaced.
      WriteWholeFile(
          path, [&rewrite](const TContentsPart& write) { ForEachRewrittenPart(rewrite, write); });
    } catch (const TOutputError& error) {
      WriteLintError(err, error.what());
      status = ExitTrouble;
    }
  }
  return status;
}

}  // namespace kestrine
