/*
 * Reads each file of the settings whole into memory, lets the linter's check fill a fix collector
 * from those bytes, and applies the collected edits to them. Only a result that differs from the
 * bytes read goes on, to the diff or to the writer.
 */
#include "lint/fix_files.h"

#include <algorithm>
#include <string>

#include "check/file_edits.h"
#include "check/fix_collector.h"
#include "file_error.h"
#include "io/output_error.h"
#include "io/replaced_file.h"
#include "language_file_reader.h"
#include "lint/exit_status.h"
#include "lint/lint_errors.h"
#include "report/unified_diff.h"
#include "shown_text.h"

namespace kestrine {

int FixFiles(TRunSetup& setup, TOutputBuffer& out, TOutputSink& err) {
  const TLintSettings& settings = setup.Settings;
  // Accepted or not, a finding's fix mends the file.
  setup.Linter->UseBaseline(nullptr);
  int status = ExitClean;
  for (const std::string& path : settings.Files) {
    std::string bytes;
    try {
      ReadFileBlocks(
          path, [&bytes](const char* block, std::size_t count) { bytes.append(block, count); });
    } catch (const TFileError&) {
      continue;
    }
    TFixCollector fixes(*settings.Fix);
    setup.Linter->Check(
        [&bytes](const TBlockSink& onBlock) {
          // An empty file hands over no block at all.
          if (!bytes.empty()) onBlock(bytes.data(), bytes.size());
        },
        fixes);
    const std::string fixed = WithEdits(bytes, fixes.Edits());
    // Compared by bytes, so edits that restore what was there neither write the file nor raise the
    // status.
    if (fixed == bytes) continue;
    if (settings.Diff) {
      std::string diff;
      AppendUnifiedDiff(diff, ShowControls(path), bytes, fixes.Edits());
      out.Append(diff);
      out.Drain();
      status = std::max<int>(status, ExitFindings);
      continue;
    }
    try {
      WriteWholeFile(path, fixed);
    } catch (const TOutputError& error) {
      WriteLintError(err, error.what());
      status = ExitTrouble;
    }
  }
  return status;
}

}  // namespace kestrine
