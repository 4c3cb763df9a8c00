/*
 * Turns settings into something that can check files: inputs are loaded first, then the linter is
 * made over them, then the baseline's run. A project file takes a longer path to the same place,
 * being read, merged with an empty set of given values and held to the setting rules before
 * SetUpRun. The first failure ends the work and comes back inside TRunSetup with the settings
 * reached so far.
 */
#include "setup/run_setup.h"

#include <utility>
#include <variant>

#include "setup/project_file.h"
#include "setup/setting_rules.h"
#include "setup/settings_in_force.h"
#include "setup/settings_table.h"

namespace kestrine {
namespace {

TRunSetup Failed(TLintSettings settings, TSetupError error) {
  TRunSetup setup;
  setup.Settings = std::move(settings);
  setup.Error = std::move(error);
  return setup;
}

}  // namespace

TRunSetup SetUpRun(TLintSettings settings) {
  auto loaded = LoadRunInputs(settings);
  if (auto* error = std::get_if<TSetupError>(&loaded)) {
    return Failed(std::move(settings), std::move(*error));
  }
  TRunSetup setup;
  setup.Inputs = std::move(std::get<std::unique_ptr<TRunInputs>>(loaded));
  const TRunInputs& inputs = *setup.Inputs;
  // The linter is given addresses inside Inputs, so Inputs must stay alive with it. Moving setup
  // is fine, since the pointed-to object stays put.
  setup.Linter =
      std::make_unique<TLinter>(inputs.Reference, inputs.Texts ? &*inputs.Texts : nullptr,
                                inputs.TextsWas ? &*inputs.TextsWas : nullptr, settings.Widths);
  if (settings.BaselinePath || settings.WriteBaselinePath) {
    // Accepted is handed over here and must not be read from Inputs afterwards. It is empty when
    // the run only writes a baseline.
    setup.Baseline.emplace(std::move(setup.Inputs->Accepted),
                           settings.WriteBaselinePath.has_value(),
                           EntryFileNaming(settings.BaselinePath));
  }
  // Moved last, because the steps above still read the paths and widths.
  setup.Settings = std::move(settings);
  return setup;
}

std::vector<TSetupWarning> SetupWarnings(const TRunSetup& setup) {
  std::vector<TSetupWarning> warnings;
  // A setup that failed has no linter to ask.
  if (!setup.Linter || !setup.Settings.Widths) return warnings;
  for (const TWidthBudget* row : setup.Linter->WidthsMatchingNoKey()) {
    warnings.push_back({setup.Settings.Widths->ProjectFile, row->Line,
                        "width: \"" + row->Pattern + "\" matches no key"});
  }
  return warnings;
}

TRunSetup SetUpFromProjectFile(const std::optional<std::string>& projectFile) {
  std::optional<TProjectFile> project;
  if (projectFile) {
    TProjectFileRead read = ReadProjectFile(*projectFile);
    if (auto* error = std::get_if<TSetupError>(&read)) {
      TLintSettings settings;
      settings.ProjectFilePath = projectFile;
      return Failed(std::move(settings), std::move(*error));
    }
    project = std::move(std::get<TProjectFile>(read));
  }
  // One blank value for each row: an empty From marks it as not given, so the project file may
  // fill any of them.
  const TSettingsInForce inForce =
      SettingsInForce(TSettingValues(SettingRows.size()), std::move(project));
  TLintSettings settings = SettingsOf(inForce);
  if (std::optional<TSetupError> error = HoldToSettingRules(inForce, settings)) {
    return Failed(std::move(settings), std::move(*error));
  }
  return SetUpRun(std::move(settings));
}

}  // namespace kestrine
