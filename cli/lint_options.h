// The command line of kestrine-lint.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "finding.h"

namespace kestrine {

enum class TOutputFormat { Text, Panes, Json, Template, Github, Sarif, Summary };

// Which findings set exit status 1.
struct TFailOn {
  bool Missing = true;
  bool Ignored = true;
  bool Duplicate = true;
  bool Empty = false;
  bool Placeholders = false;
  bool Edges = false;
  bool Untranslated = false;

  bool Fails(TFindingKind kind) const;
  bool Fails(const TLintSummary& summary) const;
};

struct TLintOptions {
  std::vector<std::string> Files;  // "-" is standard input
  TOutputFormat Format = TOutputFormat::Text;
  std::optional<std::string> ReferencePath;
  // The reference translation whose texts conformed keys are held against.
  std::optional<std::string> TextsPath;
  TFailOn FailOn;
  bool Quiet = false;
  bool NoColor = false;
};

// The options to run with; or none, when the command line was only a request
// for help or the version, or was wrong: then what was asked for, or the error,
// has been written, and ExitStatus says how to end.
struct TParsedOptions {
  std::optional<TLintOptions> Options;
  int ExitStatus = 0;
};

TParsedOptions ParseLintOptions(int argc, const char* const* argv, std::ostream& out,
                                std::ostream& err);

// "kestrine-lint 1.0.0 (Check for Kestrine Version 2.00 beta.10)".
std::string LintVersionLine();

}  // namespace kestrine
