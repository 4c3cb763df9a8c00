#include "lint/file_rewrites.h"

#include <algorithm>
#include <string>

#include "check/fix_collector.h"
#include "check/key_order.h"
#include "file_error.h"
#include "io/output_error.h"
#include "io/replaced_file.h"
#include "language_file_reader.h"
#include "lint/exit_status.h"
#include "lint/lint_errors.h"
#include "report/unified_diff.h"
#include "shown_text.h"

namespace kestrine {
namespace {

TBlockSource BlocksOf(std::string_view bytes) {
  return [bytes](const TBlockSink& onBlock) {
    if (!bytes.empty()) onBlock(bytes.data(), bytes.size());
  };
}

}  // namespace

TRewrite FixesOf(TRunSetup& setup, std::string_view bytes) {
  TFixCollector fixes(*setup.Settings.Fix);
  setup.Linter->Check(BlocksOf(bytes), fixes);
  return {fixes.Edits(), std::nullopt};
}

TRewrite KeyOrderOf(TRunSetup& setup, std::string_view bytes) {
  const TRunInputs& inputs = *setup.Inputs;
  TKeyOrderPlanner planner(inputs.Texts ? &*inputs.Texts : nullptr);
  setup.Linter->Check(BlocksOf(bytes), planner);
  const TKeyOrderPlan plan = planner.Plan(static_cast<std::int64_t>(bytes.size()));
  if (const std::optional<TRepeatedKey>& repeated = plan.Repeated) {
    return {{},
            "the keys cannot be put in order: lines " + std::to_string(repeated->FirstLine) +
                " and " + std::to_string(repeated->Line) + " both give \"" + repeated->Key +
                "\"; keep one of them (the editor's quick fix of the later one removes it)."};
  }
  return {KeyOrderEdits(plan, bytes), std::nullopt};
}

int RewriteFiles(TRunSetup& setup, TRewriter rewrite, TOutputBuffer& out, TOutputSink& err) {
  const TLintSettings& settings = setup.Settings;
  // Accepted or not, a finding's fix mends the file.
  setup.Linter->UseBaseline(nullptr);
  int status = ExitClean;
  for (const std::string& path : settings.Files) {
    std::string bytes;
    try {
      ReadFileBlocks(
          path, [&bytes](const char* block, std::size_t count) { bytes.append(block, count); });
    } catch (const TFileError& error) {
      if (!settings.Diff) continue;
      WriteLintError(err, error.what());
      status = ExitTrouble;
      continue;
    }
    const TRewrite made = rewrite(setup, bytes);
    if (made.Refusal) {
      WriteLintError(err, ShowControls(path) + ": " + *made.Refusal);
      status = ExitTrouble;
      continue;
    }
    const std::string remade = WithEdits(bytes, made.Edits);
    if (remade == bytes) continue;
    if (settings.Diff) {
      std::string diff;
      AppendUnifiedDiff(diff, ShowControls(path), bytes, made.Edits);
      out.Append(diff);
      out.Drain();
      status = std::max<int>(status, ExitFindings);
      continue;
    }
    try {
      WriteWholeFile(path, remade);
    } catch (const TOutputError& error) {
      WriteLintError(err, error.what());
      status = ExitTrouble;
    }
  }
  return status;
}

}  // namespace kestrine
