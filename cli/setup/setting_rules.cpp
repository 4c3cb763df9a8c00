/*
 * Checks rules that span several settings, after the values are merged and before any input is
 * opened. Most of it only reads, but a missing baseline that the run is about to write is removed
 * from the settings, so the caller must go on with the same settings object.
 */
#include "setup/setting_rules.h"

#include <filesystem>
#include <system_error>

#include "setup/settings_table.h"

namespace kestrine {
namespace {

// True only when the lookup itself worked and found nothing. If it failed, say for lack of
// permission, the path is not called missing.
bool IsNotThere(const std::string& path) {
  std::error_code error;
  return !std::filesystem::exists(std::filesystem::u8path(path), error) && !error;
}

}  // namespace

std::optional<TSetupError> HoldToSettingRules(const TSettingsInForce& inForce,
                                              TLintSettings& settings) {
  if (settings.TextsWasPath && !settings.TextsPath) {
    return TSetupError{TSetupFault::TextsWasWithoutTextsFrom, *settings.TextsWasPath, 0, 0, {}, {}};
  }
  // A width as the reference's has nothing to measure without it.
  if (settings.Widths && !settings.TextsPath) {
    for (const TWidthBudget& row : settings.Widths->Rows) {
      // Only "reference" rows leave Cells empty: "CS_*" = 40 passes without texts-from, "Launch_*"
      // = "reference" does not.
      if (row.Cells) continue;
      return TSetupError{TSetupFault::ProjectFile,
                         settings.Widths->ProjectFile,
                         row.Line,
                         0,
                         "width: \"" + row.Pattern + "\" = \"" + std::string(kReferenceWidth) +
                             "\" needs texts-from: the reference translation whose texts give "
                             "the widths",
                         {}};
    }
  }
  const TSettingValue& baseline = inForce.Values[IndexOf(*SettingNamed("baseline"))];
  // A baseline from the command line has another From and skips this rule, so a missing one is
  // left for the read to meet.
  const bool namedByProject = inForce.Project && baseline.From == inForce.Project->Path;
  if (namedByProject && settings.BaselinePath && IsNotThere(*settings.BaselinePath)) {
    if (!settings.WriteBaselinePath) {
      return TSetupError{TSetupFault::BaselineNotThereYet,
                         *settings.BaselinePath,
                         0,
                         0,
                         {},
                         inForce.Project->Path};
    }
    // Keeps LoadRunInputs from opening a file that is not there; WriteBaselinePath still makes
    // SetUpRun start a baseline run.
    settings.BaselinePath.reset();
  }
  return std::nullopt;
}

}  // namespace kestrine
