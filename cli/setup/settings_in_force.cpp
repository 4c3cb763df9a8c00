/*
 * Merges given values with the project file's, row by row of the settings table, then turns the
 * result into TLintSettings or into printable text. The value list runs parallel to SettingRows,
 * and an empty From is the one sign that a row was left at its default, whatever its strings hold.
 * SettingsInForce must therefore run first, and both readers of its result test From before they
 * trust the strings.
 */
#include "setup/settings_in_force.h"

#include <utility>

#include "check/finding_kinds.h"
#include "setup/each_file_once.h"
#include "setup/path_names.h"
#include "shown_text.h"

namespace kestrine {
namespace {

// The value of a row that the project file gives: paths from its folder,
// patterns matched; the patterns that match nothing go to unmatched.
TSettingValue ValueFromProject(const TProjectFile& project, const TSettingRow& row,
                               const TProjectValue& given, TProjectValue& unmatched) {
  // Setting From here marks the row as given, even when the list turns out empty, as with fail-on
  // = [].
  TSettingValue value{{}, project.Path, {}, {}};
  switch (row.Kind) {
    case TSettingKind::Path:
      for (const std::string& path : given.Strings) {
        value.Strings.push_back(PathFromFolder(project.Folder, path));
      }
      return value;
    case TSettingKind::Files:
      value.Strings = FilesMatching(project, given, unmatched);
      return value;
    case TSettingKind::Widths:
      // The three lists stay parallel: entry i of each belongs to the same width row, and
      // WidthBudgetsOf and ShownValue index them together.
      value.Strings = given.Strings;
      value.Keys = given.Keys;
      value.Lines = given.Lines;
      return value;
    default:
      value.Strings = given.Strings;
      return value;
  }
}

// What a row's value reads as in --print-config.
std::string ShownValue(const TSettingRow& row, const TSettingValue& value) {
  // Defaults that have a name are answered here. Other default rows fall through with no strings
  // and read as "(none)".
  if (value.From.empty()) {
    if (row.Kind == TSettingKind::Format) return "text";
    if (row.Kind == TSettingKind::Kinds) return Joined(KindsFailingByDefault(), ",", ",");
  }
  switch (row.Kind) {
    case TSettingKind::Flag:
      // Right only for a flag that was given; SettingsText skips the others before asking, as
      // flags are never the project file's.
      return "on";
    case TSettingKind::Fixes:
      // Given without names means all fixable kinds, the opposite of an empty fail-on list, which
      // means none.
      if (value.Strings.empty()) return "every kind that has a fix";
      return Joined(value.Strings, ",", ",");
    case TSettingKind::Kinds:
      return value.Strings.empty() ? "(none)" : Joined(value.Strings, ",", ",");
    case TSettingKind::Files:
      return value.Strings.empty() ? "(none)" : ShowControls(Joined(value.Strings, " ", " "));
    case TSettingKind::Widths: {
      std::vector<std::string> widths;
      for (std::size_t i = 0; i < value.Strings.size(); ++i) {
        // Quotes the word but not the number, as the project file writes them: "CS_*" = 40,
        // "Launch_*" = "reference".
        const bool reference = value.Strings[i] == kReferenceWidth;
        widths.push_back("\"" + value.Keys[i] +
                         "\" = " + (reference ? "\"" + value.Strings[i] + "\"" : value.Strings[i]));
      }
      return widths.empty() ? "(none)" : ShowControls(Joined(widths, ", ", ", "));
    }
    case TSettingKind::Path:
    case TSettingKind::Format:
      // Given again, the last value wins.
      return value.Strings.empty() ? "(none)" : ShowControls(value.Strings.back());
  }
  return "(none)";
}

// The project file's widths as the check takes them; the reader has checked
// each is digits or "reference".
TWidthBudgets WidthBudgetsOf(const TSettingValue& value) {
  TWidthBudgets widths{value.From, {}};
  for (std::size_t i = 0; i < value.Strings.size(); ++i) {
    const std::string& width = value.Strings[i];
    // Left empty for "reference"; HoldToSettingRules looks for that emptiness to demand
    // texts-from.
    std::optional<std::int64_t> cells;
    if (width != kReferenceWidth) cells = std::stoll(width);
    widths.Rows.push_back({value.Keys[i], cells, value.Lines[i]});
  }
  return widths;
}

}  // namespace

std::size_t IndexOf(const TSettingRow& row) {
  // Counts the distance from the table's start, so row must be an element of SettingRows itself; a
  // copy would give a meaningless index. The "baseline" row, fifth in the table, gives 4.
  return static_cast<std::size_t>(&row - SettingRows.data());
}

TSettingsInForce SettingsInForce(TSettingValues given, std::optional<TProjectFile> project) {
  TSettingsInForce inForce{std::move(given), std::move(project), {}};
  if (!inForce.Project) return inForce;
  for (const TSettingRow& row : SettingRows) {
    TSettingValue& value = inForce.Values[IndexOf(row)];
    // A given value replaces the project file's whole and is never merged with it: "stale" given
    // over fail-on = ["missing", "stale"] leaves just "stale". Patterns of an overridden files
    // setting are not matched, so none of them reaches Unmatched.
    if (!value.From.empty()) continue;
    const auto found = inForce.Project->Values.find(row.Name);
    if (found != inForce.Project->Values.end()) {
      value = ValueFromProject(*inForce.Project, row, found->second, inForce.Unmatched);
    }
  }
  return inForce;
}

std::string Joined(const std::vector<std::string>& names, const char* separator,
                   const char* lastSeparator) {
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last separator wins for the final gap: a, b, c with ", " and " or " give "a, b or c",
    // while two names give "a or b". One name stands alone and no names give an empty string.
    if (i > 0) joined += i + 1 == names.size() ? lastSeparator : separator;
    joined += names[i];
  }
  return joined;
}

// --print-config: "name = value  (from ...)", one setting a line.
std::string SettingsText(const TSettingsInForce& inForce, bool noConfig) {
  std::string text = "project file = ";
  text += noConfig           ? "(none: --no-config)"
          : !inForce.Project ? "(none found)"
                             : ShowControls(inForce.Project->Path);
  text += '\n';
  for (const TSettingRow& row : SettingRows) {
    const TSettingValue& value = inForce.Values[IndexOf(row)];
    // What only the command line sets is told when it is given.
    if (!row.InProjectFile && value.From.empty()) continue;
    text += std::string(row.Name) + " = " + ShownValue(row, value) + "  (" +
            (value.From.empty() ? "default" : "from " + ShowControls(value.From)) + ")\n";
  }
  return text;
}

TLintSettings SettingsOf(const TSettingsInForce& inForce) {
  TLintSettings settings;
  for (const TSettingRow& row : SettingRows) {
    const TSettingValue& value = inForce.Values[IndexOf(row)];
    // Skipping leaves the default that TLintSettings was made with.
    if (value.From.empty()) continue;
    switch (row.Kind) {
      case TSettingKind::Path:
        // The table says which member to fill, so a Path row needs its PathField set, and a given
        // path needs at least one string. If it was given more than once, the last one counts.
        settings.*row.PathField = value.Strings.back();
        break;
      case TSettingKind::Files:
        settings.Files = EachFileOnce(value.Strings);
        break;
      case TSettingKind::Format:
        // Dereferenced without a test: the name must already have passed SettingValueFault, or
        // come from a check as strict. The kind names below rely on the same.
        settings.Format = *OutputFormatNamed(value.Strings.back());
        break;
      case TSettingKind::Kinds:
        // Starts from nothing so that the list replaces the default kinds instead of adding to
        // them; an empty list leaves no kind that fails.
        settings.FailOn = TFailOn::None();
        for (const std::string& kind : value.Strings) settings.FailOn.Add(*FindingKindNamed(kind));
        break;
      case TSettingKind::Flag:
        settings.*row.FlagField = true;
        break;
      case TSettingKind::Fixes:
        // With names, the set starts empty and takes just those; without, it starts full and the
        // loop adds nothing.
        settings.Fix = value.Strings.empty() ? FixableKinds() : TKindSet();
        for (const std::string& kind : value.Strings) {
          settings.Fix->set(KindIndex(*FindingKindNamed(kind)));
        }
        break;
      case TSettingKind::Widths:
        settings.Widths = WidthBudgetsOf(value);
        break;
    }
  }
  if (inForce.Project) settings.ProjectFilePath = inForce.Project->Path;
  return settings;
}

}  // namespace kestrine
