/*
 * Settles each setting's value and source, then turns the result into options or printable text.
 * TakeFromProject fills the rows that have no source yet; OptionsOf and SettingsText then read the
 * same vector, so it has to run before them. A value is matched to its row by position alone, so
 * the vector needs an element for each row of SettingRows. An empty From marks a default
 * throughout.
 */
#include "settings/settings_in_force.h"

#include "check/finding_kinds.h"
#include "settings/path_names.h"
#include "shown_text.h"

namespace kestrine {
namespace {

// The value of a row that the project file gives: paths from its folder,
// patterns matched; the patterns that match nothing go to unmatched.
TSettingValue ValueFromProject(const TProjectFile& project, const TSettingRow& row,
                               const TProjectValue& given, TProjectValue& unmatched) {
  // The source is set even when the project file gives an empty array, so that array counts as a
  // value and not as the default.
  TSettingValue value{{}, project.Path};
  switch (row.Kind) {
    case TSettingKind::Path:
      for (const std::string& path : given.Strings) {
        value.Strings.push_back(PathFromFolder(project.Folder, path));
      }
      return value;
    case TSettingKind::Files:
      value.Strings = FilesMatching(project, given, unmatched);
      return value;
    default:
      value.Strings = given.Strings;
      return value;
  }
}

// What a row's value reads as in --print-config.
std::string ShownValue(const TSettingRow& row, const TSettingValue& value) {
  // Only these two kinds have a default to spell out; other unset rows fall through to "(none)"
  // when they hold no strings.
  if (value.From.empty()) {
    if (row.Kind == TSettingKind::Format) return "text";
    if (row.Kind == TSettingKind::Kinds) return Joined(KindsFailingByDefault(), ",", ",");
  }
  if (value.Strings.empty()) return "(none)";
  return ShowControls(Joined(value.Strings, row.Kind == TSettingKind::Kinds ? "," : " ",
                             row.Kind == TSettingKind::Kinds ? "," : " "));
}

}  // namespace

std::size_t IndexOf(const TSettingRow& row) {
  // The row must be an element of SettingRows itself: for a copy, the pointer difference means
  // nothing. Loops therefore take rows by reference.
  return static_cast<std::size_t>(&row - SettingRows.data());
}

void TakeFromProject(const TProjectFile& project, TSettingValues& values,
                     TProjectValue& unmatched) {
  for (const TSettingRow& row : SettingRows) {
    TSettingValue& value = values[IndexOf(row)];
    // A row that already has a source is kept whole; the project file's strings are not merged
    // into it.
    if (!value.From.empty()) continue;
    if (const auto given = project.Values.find(row.Name); given != project.Values.end()) {
      value = ValueFromProject(project, row, given->second, unmatched);
    }
  }
}

std::string Joined(const std::vector<std::string>& names, const char* separator,
                   const char* lastSeparator) {
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // With ", " and " and ", three names give "a, b and c"; two give "a and b", using
    // lastSeparator alone.
    if (i > 0) joined += i + 1 == names.size() ? lastSeparator : separator;
    joined += names[i];
  }
  return joined;
}

// --print-config: "name = value  (from ...)", one setting a line.
std::string SettingsText(const TSettingValues& values, const std::string& projectPath,
                         bool noConfig) {
  std::string text = "project file = ";
  text += noConfig              ? "(none: --no-config)"
          : projectPath.empty() ? "(none found)"
                                : ShowControls(projectPath);
  text += '\n';
  for (const TSettingRow& row : SettingRows) {
    if (!row.InProjectFile) continue;
    const TSettingValue& value = values[IndexOf(row)];
    text += std::string(row.Name) + " = " + ShownValue(row, value) + "  (" +
            (value.From.empty() ? "default" : "from " + ShowControls(value.From)) + ")\n";
  }
  return text;
}

// The options that the settings in force make.
TLintOptions OptionsOf(const TSettingValues& values) {
  TLintOptions options;
  for (const TSettingRow& row : SettingRows) {
    const TSettingValue& value = values[IndexOf(row)];
    // Skipping leaves the member's own initial value in TLintOptions as the default.
    if (value.From.empty()) continue;
    switch (row.Kind) {
      case TSettingKind::Path:
        // A row with a source must hold at least one string here, as back() requires; of several,
        // the last wins.
        options.*row.PathField = value.Strings.back();
        break;
      case TSettingKind::Files:
        options.Files = value.Strings;
        break;
      case TSettingKind::Format:
        options.Format = *OutputFormatNamed(value.Strings.back());
        break;
      case TSettingKind::Kinds:
        // Starting from none makes the listed kinds replace the default set, so an empty list
        // leaves no kind failing.
        options.FailOn = TFailOn::None();
        for (const std::string& kind : value.Strings) options.FailOn.Add(*FindingKindNamed(kind));
        break;
      case TSettingKind::Flag:
        // Having a source is what turns a flag on; its strings are not looked at.
        options.*row.FlagField = true;
        break;
    }
  }
  return options;
}

}  // namespace kestrine
