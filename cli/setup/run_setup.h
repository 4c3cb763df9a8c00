// The setup of a run, for every way in: settings -> what they name, read ->
// the linter over it and the baseline's run. The command line sets up one run
// for its files; the server one for each folder's documents, from the
// project file found from there.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check/baseline.h"
#include "check/lint_check.h"
#include "setup/lint_settings.h"
#include "setup/run_inputs.h"
#include "setup/setup_error.h"

namespace kestrine {

struct TRunSetup {
  TLintSettings Settings;
  std::unique_ptr<TRunInputs> Inputs;
  std::unique_ptr<TLinter> Linter;
  // When the settings name a baseline to read or to write; each file checked
  // is started in it by the way in.
  std::optional<TBaselineRun> Baseline;
  // Why the run cannot be set up; then Inputs, Linter and Baseline are not.
  std::optional<TSetupError> Error;
};

// Reads what settings name and makes the linter and the baseline's run.
TRunSetup SetUpRun(TLintSettings settings);

// What the project file says that the run cannot use, though it runs: each
// way in tells it where it tells a fault (the command line on standard error,
// the server on the project file's rows).
struct TSetupWarning {
  std::string ProjectFile;
  std::int64_t Line = 0;  // from 1
  std::string Reason;
};

// The width patterns that match no key of the key list, in the file's order.
std::vector<TSetupWarning> SetupWarnings(const TRunSetup& setup);

// The run that a project file (none: the defaults) sets up alone, held to the
// rules of settings, as the command line run in its folder with no option
// would take it; Settings.ProjectFilePath names it even when it is at fault.
TRunSetup SetUpFromProjectFile(const std::optional<std::string>& projectFile);

}  // namespace kestrine
