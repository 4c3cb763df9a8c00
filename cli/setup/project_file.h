// The project file, kestrine-lint.toml: what would otherwise be options, kept
// with a project. It is looked for in the current folder and then in each
// folder above it, up to one that holds ".git" or the root.
//
//   reference = "keys/messages.eng"      # --reference
//   texts-from = "lang/messages.eng"     # --texts-from
//   texts-was = "lang/messages.eng.old"  # --texts-was
//   baseline = "kestrine.baseline"       # --baseline
//   fail-on = ["missing", "stale"]       # --fail-on ([]: no kind fails)
//   format = "github"                    # --format
//   files = ["lang/messages.*"]          # the files, when none is named
//   [width]                              # cells a key's text may take
//   "CS_*" = 40                          #   by key pattern
//   "Launch_*" = "reference"             #   as wide as the texts-from text
//
// Its keys are the settings that the settings table lets a project file give.
// A relative path or pattern is from the project file's folder; an absolute
// one stands as it is.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "setup/setup_error.h"

namespace kestrine {

// A project file is a few lines: one beyond this is no project file.
inline constexpr std::uintmax_t kLargestProjectFile = 1 << 20;

// A setting's value as the project file gives it: its strings (one for a
// path or a format), each with its line; of a table, each string's key too,
// in the file's order.
struct TProjectValue {
  std::vector<std::string> Strings;
  std::vector<std::int64_t> Lines;
  std::vector<std::string> Keys;
};

struct TProjectFile {
  std::string Path;  // as found or given
  // The folder its relative paths are from; none when it is no regular file
  // (a pipe), whose paths are then from the current folder.
  std::optional<std::string> Folder;
  std::map<std::string, TProjectValue, std::less<>> Values;  // by setting name
};

// A project file read, or why it cannot be used: a fault at its line and
// column (TSetupFault::ProjectFile), or the system's reason it cannot be read
// (TSetupFault::FileNotRead).
using TProjectFileRead = std::variant<TProjectFile, TSetupError>;

// The project file of startFolder (none: the current folder, and the path is
// then named from there), if there is one.
std::optional<std::string> FindProjectFile(
    const std::optional<std::string>& startFolder = std::nullopt);

// Reads and checks a project file: every key a setting's, every value of the
// setting's kind.
TProjectFileRead ReadProjectFile(const std::string& path);
// The same for its bytes; path names it, folder as TProjectFile's.
TProjectFileRead ParseProjectFile(const std::string& path, std::string_view bytes,
                                  const std::optional<std::string>& folder);

// The files that the patterns name ("*" and "?" within a name), each as a
// path from the current folder, sorted, each once; the patterns that name no
// file go to unmatched, with their lines.
std::vector<std::string> FilesMatching(const TProjectFile& project, const TProjectValue& patterns,
                                       TProjectValue& unmatched);

}  // namespace kestrine
