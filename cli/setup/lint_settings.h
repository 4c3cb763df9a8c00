// The settings a run of kestrine-lint is set up with, whichever way in asked
// for it: the command line's options over the project file, or the project
// file of an editor's document.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/fail_on.h"
#include "check/fix_collector.h"
#include "check/width_budgets.h"
#include "report/output_formats.h"

namespace kestrine {

struct TLintSettings {
  std::vector<std::string> Files;  // "-" is standard input
  TOutputFormat Format = TOutputFormat::Text;
  std::optional<std::string> ReferencePath;
  // The reference translation whose texts conformed keys are held against.
  std::optional<std::string> TextsPath;
  // The same reference translation as it was when the files were last
  // brought up to date: a conformed key whose reference text changed since
  // is stale.
  std::optional<std::string> TextsWasPath;
  TFailOn FailOn;
  // A baseline of accepted findings to read, and one to write the run's
  // findings to.
  std::optional<std::string> BaselinePath;
  std::optional<std::string> WriteBaselinePath;
  // Text and github show accepted findings too.
  bool ShowAccepted = false;
  bool Quiet = false;
  bool NoColor = false;
  // The kinds whose findings' fixes are applied to the files before they
  // are checked; with Diff, shown as a unified diff and not applied.
  std::optional<TKindSet> Fix;
  // Each file's keys put in the reference's order, and the lines it lacks
  // added, before it is checked (after the fixes); with Diff, shown.
  bool Sync = false;
  bool Diff = false;
  // How many cells each key's text may take, if the project file says.
  std::optional<TWidthBudgets> Widths;
  // The project file the settings were taken from, if any: read too.
  std::optional<std::string> ProjectFilePath;
};

}  // namespace kestrine
