// The settings in force: each row of the settings table with its value and
// where the value comes from, and the run's options they make.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "settings/lint_settings.h"
#include "settings/project_file.h"
#include "settings/settings_table.h"

namespace kestrine {

// A setting's strings and where they come from ("command line", the project
// file's path; empty: the default).
struct TSettingValue {
  std::vector<std::string> Strings;
  std::string From;
};

// One for each row of SettingRows, in its order.
using TSettingValues = std::vector<TSettingValue>;

std::size_t IndexOf(const TSettingRow& row);

// Each setting that values leaves unsaid and the project file gives: paths
// from its folder, patterns matched. The patterns that match no file go to
// unmatched.
void TakeFromProject(const TProjectFile& project, TSettingValues& values, TProjectValue& unmatched);

// The options that the settings make.
TLintOptions OptionsOf(const TSettingValues& values);

// "name = value  (from ...)", one setting of the project file a line, after
// the project file's own line.
std::string SettingsText(const TSettingValues& values, const std::string& projectPath,
                         bool noConfig);

// The names one after another, the last two joined by lastSeparator.
std::string Joined(const std::vector<std::string>& names, const char* separator,
                   const char* lastSeparator);

}  // namespace kestrine
