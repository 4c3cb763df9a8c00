#include "setup/setting_rules.h"

#include <filesystem>
#include <system_error>

#include "setup/settings_table.h"

namespace kestrine {
namespace {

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
  const TSettingValue& baseline = inForce.Values[IndexOf(*SettingNamed("baseline"))];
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
    settings.BaselinePath.reset();
  }
  return std::nullopt;
}

}  // namespace kestrine
