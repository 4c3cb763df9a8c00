/*
 * Holds the table of settings and answers questions about it: which row has a name, which names a
 * kind of setting accepts, and whether one value is acceptable. Code elsewhere finds a row by name
 * or walks the table, then acts on its kind. A row whose value lands in a single path or flag
 * carries the member to fill, while the other kinds leave both pointers null and are handled by
 * kind in SettingsOf. The accepted names are read from the formats and kinds tables on each call,
 * so a row added there is accepted here without further change.
 */
#include "setup/settings_table.h"

#include <algorithm>

#include "check/finding_kinds.h"
#include "check/fix_collector.h"
#include "report/output_formats.h"

namespace kestrine {
namespace {

// The names of the rows that pass, in the table's order.
template <typename TRows, typename TTest>
std::vector<std::string> NamesOf(const TRows& rows, TTest passes) {
  // Works for any table whose rows have a Name. The names are copied into new strings, so the
  // result does not depend on the rows.
  std::vector<std::string> names;
  for (const auto& row : rows) {
    if (passes(row)) names.emplace_back(row.Name);
  }
  return names;
}

// Every kind with a count can fail a file; a note never does.
bool CanFail(const TFindingKindRow& row) {
  // A kind without a counter is thereby left out of FailingKindNames, and fail-on refuses its name
  // as unknown.
  return row.Counter != nullptr;
}

// Compares whole names, case and all: "Stale" is not "stale".
bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// In the order --print-config tells them.
const std::vector<TSettingRow> SettingRows = {
    {"format", 0, TSettingKind::Format, true, "Output format", nullptr, nullptr},
    {"reference", 0, TSettingKind::Path, true,
     "Take the reference keys from this language file instead of the built-in list",
     &TLintSettings::ReferencePath, nullptr},
    {"texts-from", 0, TSettingKind::Path, true,
     "Hold each conformed key's text against this complete translation's text for the key, and "
     "fill the template with its texts (independent of --reference)",
     &TLintSettings::TextsPath, nullptr},
    {"texts-was", 0, TSettingKind::Path, true,
     "The --texts-from translation as it was when the files were last brought up to date: a "
     "conformed key whose reference text changed since is stale",
     &TLintSettings::TextsWasPath, nullptr},
    {"baseline", 0, TSettingKind::Path, true,
     "Accept the findings this baseline lists: they never fail, are counted apart, and text and "
     "github leave them out",
     &TLintSettings::BaselinePath, nullptr},
    {"fail-on", 0, TSettingKind::Kinds, true, "Kinds that set exit status 1", nullptr, nullptr},
    {"files", 0, TSettingKind::Files, true,
     "Language files to check (else the files of the project file)", nullptr, nullptr},
    {"width", 0, TSettingKind::Widths, true,
     "The cells of the device a conformed key's text may take, by key pattern (\"*\" any run, "
     "\"?\" one byte; the most specific pattern wins): a number, or \"reference\", as wide as "
     "the --texts-from text",
     nullptr, nullptr},
    {"write-baseline", 0, TSettingKind::Path, false,
     "Write every finding of the checked files to this baseline, replacing it whole",
     &TLintSettings::WriteBaselinePath, nullptr},
    {"show-accepted", 0, TSettingKind::Flag, false,
     "Text and github show the findings the baseline accepts, and those ignore comments silence, "
     "too",
     nullptr, &TLintSettings::ShowAccepted},
    {"quiet", 'q', TSettingKind::Flag, false, "Print only what fails: no notes, no summary",
     nullptr, &TLintSettings::Quiet},
    {"fix", 0, TSettingKind::Fixes, false,
     "Mend the files, then check them: apply the fixes that their findings carry", nullptr,
     nullptr},
    {"sync", 0, TSettingKind::Flag, false,
     "Bring the files up to the reference, then check them: put their keys in its order (the "
     "--texts-from file's, else the --reference file's, else the key list's), with the comments "
     "above each key, and add the lines of the keys they lack; nothing is deleted",
     nullptr, &TLintSettings::Sync},
    {"diff", 0, TSettingKind::Flag, false,
     "With --fix or --sync: print what would change as a unified diff, and write nothing", nullptr,
     &TLintSettings::Diff},
    {"no-color", 0, TSettingKind::Flag, false, "Never colour the output", nullptr,
     &TLintSettings::NoColor},
};

const TSettingRow* SettingNamed(std::string_view name) {
  for (const TSettingRow& row : SettingRows) {
    // Points into the table itself rather than at a copy, which is what lets IndexOf turn the row
    // into its position. Names are compared exactly and without leading dashes, so "baseline" is
    // found and "--baseline" gives null.
    if (row.Name == name) return &row;
  }
  return nullptr;
}

std::vector<std::string> FormatNames() {
  return NamesOf(OutputFormats, [](const TOutputFormatRow&) { return true; });
}

std::vector<std::string> FailingKindNames() {
  return NamesOf(FindingKinds, CanFail);
}

std::vector<std::string> FixableKindNames() {
  const TKindSet fixable = FixableKinds();
  // Filters the kinds table by the set, so the names come in that table's order. The set is
  // fetched once, before the loop, and the reference to it is used only during this call.
  return NamesOf(FindingKinds,
                 [&fixable](const TFindingKindRow& row) { return fixable[KindIndex(row.Kind)]; });
}

std::vector<std::string> KindsFailingByDefault() {
  // Reads its own column, not the counter that CanFail looks at: this is the list used when
  // fail-on is not given, while FailingKindNames is what fail-on may name.
  return NamesOf(FindingKinds, [](const TFindingKindRow& row) { return row.FailsByDefault; });
}

// Judges one string at a time, so a list is checked by calling this for each entry. An empty list
// has no entry to refuse, which is how fail-on = [] stays valid.
std::optional<TValueFault> SettingValueFault(const TSettingRow& row, const std::string& value) {
  switch (row.Kind) {
    case TSettingKind::Path:
    case TSettingKind::Files:
      // Only emptiness is a fault here; whether the file exists, or a pattern matches one, is
      // found out later.
      if (value.empty()) return TValueFault::Empty;
      return std::nullopt;
    case TSettingKind::Format:
      if (!Contains(FormatNames(), value)) return TValueFault::UnknownFormat;
      return std::nullopt;
    case TSettingKind::Kinds:
      if (!Contains(FailingKindNames(), value)) return TValueFault::UnknownKind;
      return std::nullopt;
    case TSettingKind::Fixes:
      // Narrower than the Kinds case in its own way: a kind may be able to fail and still have no
      // fix, and is then unknown to this setting.
      if (!Contains(FixableKindNames(), value)) return TValueFault::UnknownKind;
      return std::nullopt;
    case TSettingKind::Flag:
    case TSettingKind::Widths:
      // Nothing is checked for these two: a flag has no value to judge, and a width passes here
      // whatever it says, so its text must be checked where it is read.
      return std::nullopt;
  }
  // Every kind returns above; this covers a value outside the enum. With no default label,
  // compilers can warn when a new kind is left out of the switch.
  return std::nullopt;
}

}  // namespace kestrine
