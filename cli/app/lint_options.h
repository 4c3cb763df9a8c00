// The command line of kestrine-lint.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/fail_on.h"
#include "report/output_formats.h"

namespace kestrine {

struct TLintOptions {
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
  // The project file the settings were taken from, if any: read too.
  std::optional<std::string> ProjectFilePath;
};

// The options to run with; or none, when the command line was only a request
// for help or the version, or was wrong: then Output holds what was asked for
// and Error the error, and ExitStatus says how to end.
struct TParsedOptions {
  std::optional<TLintOptions> Options;
  int ExitStatus = 0;
  std::string Output;
  std::string Error;
};

// arguments: the program's name, then its arguments.
TParsedOptions ParseLintOptions(const std::vector<std::string>& arguments);

// "1.0.0".
std::string LintVersion();

// "kestrine-lint 1.0.0 (Check for Kestrine Version 2.00 beta.10)".
std::string LintVersionLine();

}  // namespace kestrine
