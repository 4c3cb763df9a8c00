// The settings a document is checked with: those of the project file found
// from its folder, as the command line run there would take them, and what
// they name read once and kept until a file is saved.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "check/baseline.h"
#include "check/lint_check.h"
#include "settings/lint_settings.h"
#include "settings/run_inputs.h"

namespace kestrine {

// Why the settings cannot be used, and where: the project file and its line
// when the fault is in it.
struct TSettingsProblem {
  std::string Message;
  std::optional<std::string> ProjectFile;
  std::int64_t Line = 1;
};

struct TDocumentSettings {
  TLintOptions Options;
  std::optional<std::string> ProjectFile;
  std::unique_ptr<TRunInputs> Inputs;
  std::unique_ptr<TLinter> Linter;
  // The baseline's accepted findings, started again for each check.
  std::optional<TBaselineRun> Baseline;
  // Set when Inputs and Linter are not.
  std::optional<TSettingsProblem> Problem;
};

class TSettingsByFolder {
 public:
  // The settings for a document in folder (none: one with no file, checked
  // with the defaults).
  TDocumentSettings& For(const std::optional<std::string>& folder);
  // Every project file and what it names is read again when next asked for.
  void Forget() { Known.clear(); }

 private:
  std::map<std::optional<std::string>, std::unique_ptr<TDocumentSettings>> Known;
};

// The settings a project file (none: the defaults) gives, read.
std::unique_ptr<TDocumentSettings> ReadDocumentSettings(
    const std::optional<std::string>& projectFile);

}  // namespace kestrine
