// The settings in force: each row of the settings table with its value and
// where the value comes from, and the settings a run is set up with that they
// make.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "setup/lint_settings.h"
#include "setup/project_file.h"
#include "setup/settings_table.h"

namespace kestrine {

// A setting's strings and where they come from ("command line", the project
// file's path; empty: the default).
struct TSettingValue {
  std::vector<std::string> Strings;
  std::string From;
  // Of a table: each string's key and its line in the project file.
  std::vector<std::string> Keys;
  std::vector<std::int64_t> Lines;
};

// One for each row of SettingRows, in its order.
using TSettingValues = std::vector<TSettingValue>;

std::size_t IndexOf(const TSettingRow& row);

struct TSettingsInForce {
  TSettingValues Values;
  // The project file the values not given come from, if any.
  std::optional<TProjectFile> Project;
  // Its patterns that match no file, with their lines.
  TProjectValue Unmatched;
};

// The values given (the command line's; one for each row, From empty when
// not given) over those the project file gives: its paths from its folder,
// its patterns matched.
TSettingsInForce SettingsInForce(TSettingValues given, std::optional<TProjectFile> project);

// The settings that the settings in force make, the project file's path
// among them.
TLintSettings SettingsOf(const TSettingsInForce& inForce);

// "name = value  (from ...)", one setting of the project file a line, after
// the project file's own line.
std::string SettingsText(const TSettingsInForce& inForce, bool noConfig);

// The names one after another, the last two joined by lastSeparator.
std::string Joined(const std::vector<std::string>& names, const char* separator,
                   const char* lastSeparator);

}  // namespace kestrine
