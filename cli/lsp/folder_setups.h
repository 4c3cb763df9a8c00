// How the documents of each folder are checked: the run that the project
// file found from the folder sets up, as the command line run there would
// take it, read once and kept until a file is saved; and a setup's error as
// the editor shows it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "lsp/text_positions.h"
#include "setup/run_setup.h"
#include "setup/setup_error.h"

namespace kestrine {

class TSetupsByFolder {
 public:
  // The setup for a document in folder (none: one with no file, checked
  // with the defaults).
  TRunSetup& For(const std::optional<std::string>& folder);
  // Every project file and what it names is read again when next asked for.
  void Forget() { Known.clear(); }

 private:
  std::map<std::optional<std::string>, std::unique_ptr<TRunSetup>> Known;
};

// A setup's error in the editor's words, and the project file's row it is
// on, when the fault is in the project file.
struct TSetupProblem {
  std::string Message;
  std::optional<std::string> ProjectFile;
  std::int64_t Line = 1;    // from 1
  std::int64_t Column = 0;  // from 1; 0: the whole row
};

// Column is counted in the client's units, on the project file's line.
TSetupProblem ProblemOf(const TSetupError& error, TPositionEncoding encoding);

}  // namespace kestrine
