// The settings of kestrine-lint, one row each: its option, whether the
// project file may give it (under the same name), its kind and its help.
// The command line, the project file, --print-config and --help all read this
// table; what a kind means (a path is from the project file's folder, kinds
// are checked against the kinds table) is said once, for the kind.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setup/lint_settings.h"

namespace kestrine {

enum class TSettingKind {
  Path,    // a file: from the project file's folder when given there
  Files,   // the files to check: FILE on the command line, patterns in the project file
  Kinds,   // kinds of finding, comma-separated
  Format,  // an output format
  Flag,    // on when given; the command line's only
  Fixes,   // kinds of finding to mend: every kind that has a fix, or those named; the command
           // line's only, as --fix or --fix=KINDS
  Widths,  // key patterns, each with the cells its keys' texts may take, or "reference"; the
           // project file's only, as a table
};

struct TSettingRow {
  // --Name on the command line, and Name in the project file.
  std::string_view Name;
  // A letter that stands for the option too, or 0.
  char Short;
  TSettingKind Kind;
  bool InProjectFile;
  std::string_view Help;
  // Where a path or a flag goes.
  std::optional<std::string> TLintSettings::*PathField;
  bool TLintSettings::*FlagField;
};

extern const std::vector<TSettingRow> SettingRows;

// The row of the setting of that name, if any.
const TSettingRow* SettingNamed(std::string_view name);

// The names a kind of setting takes: formats, or the kinds that can fail.
std::vector<std::string> FormatNames();
std::vector<std::string> FailingKindNames();
std::vector<std::string> FixableKindNames();
std::vector<std::string> KindsFailingByDefault();

// The value of a width that is the reference's text's width.
inline constexpr std::string_view kReferenceWidth = "reference";

// Why a value of a setting cannot be used: a path or file is never empty,
// and a format or kind is one of the table's.
enum class TValueFault { Empty, UnknownFormat, UnknownKind };

// The fault of a value of the setting, or none.
std::optional<TValueFault> SettingValueFault(const TSettingRow& row, const std::string& value);

}  // namespace kestrine
