// The project file, kestrine-lint.toml: what would otherwise be options, kept
// with a project. It is looked for in the current folder and then in each
// folder above it, up to one that holds ".git" or the root.
//
//   reference = "keys/messages.eng"      # --reference
//   texts-from = "lang/messages.eng"     # --texts-from
//   texts-was = "lang/messages.eng.old"  # --texts-was
//   baseline = "kestrine.baseline"       # --baseline
//   fail-on = ["missing", "stale"]       # --fail-on
//   format = "github"                    # --format
//   files = ["lang/messages.*"]          # the files, when none is named
//
// Paths and patterns are relative to the project file's folder.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrine {

struct TProjectFile {
  std::string Path;  // as found or given
  // The folder paths are relative to, as a prefix ("" or "dir/").
  std::string Folder;
  std::optional<std::string> Reference, TextsFrom, TextsWas, Baseline, Format;
  std::optional<std::vector<std::string>> FailOn, Files;
};

// A project file that cannot be used: "FILE:LINE:COLUMN: reason".
class TProjectFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The project file of the current folder, if there is one.
std::optional<std::string> FindProjectFile();

// Reads and checks a project file: every key known, every value of its type.
// Throws TProjectFileError, or TFileError when it cannot be read.
TProjectFile ReadProjectFile(const std::string& path);
// The same for its bytes; path names it.
TProjectFile ParseProjectFile(const std::string& path, std::string_view bytes);

// The files that a project file's patterns name ("*" and "?" within a name),
// each as a path from the current folder, sorted, each once.
std::vector<std::string> FilesMatching(const TProjectFile& project);

}  // namespace kestrine
