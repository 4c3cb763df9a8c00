#include "lint/run_guards.h"

#include <vector>

#include "check/baseline.h"
#include "file_error.h"
#include "file_source.h"
#include "io/file_identity.h"
#include "lint/write_options.h"
#include "setup/path_names.h"

namespace kestrine {
namespace {

// A file the run reads, and what it is read as.
struct TInput {
  std::string Path;
  std::string Role;
  TFileFacts Facts;
  // The baseline read, which the baseline written may replace.
  bool IsBaseline = false;
};

// What path names; unknown when it cannot be told, which the reader of the
// file then reports.
TFileFacts FactsOrUnknown(const std::string& path) {
  try {
    return FactsOf(path);
  } catch (const TFileError&) {
    return {};
  }
}

constexpr const char* kFileToCheck = "a FILE to check";

std::vector<TInput> InputsOf(const TLintSettings& settings) {
  std::vector<TInput> inputs;
  const auto add = [&inputs](const std::optional<std::string>& path, const char* role,
                             bool isBaseline = false) {
    if (path) inputs.push_back({*path, role, FactsOrUnknown(*path), isBaseline});
  };
  for (const std::string& file : settings.Files) add(file, kFileToCheck);
  add(settings.ReferencePath, "the --reference");
  add(settings.TextsPath, "the --texts-from");
  add(settings.TextsWasPath, "the --texts-was");
  add(settings.BaselinePath, "the --baseline", true);
  add(settings.ProjectFilePath, "the project file");
  return inputs;
}

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

// Whether the file holds anything that is no baseline: an empty file holds
// nothing to lose.
bool HoldsOtherThanBaseline(const std::string& path) {
  TFileSource source(path);
  std::string start(kBaselineStartBytes, '\0');
  std::size_t count = 0;
  while (count < start.size()) {
    const std::size_t read = source.Read(&start[count], start.size() - count);
    if (read == 0) break;
    count += read;
  }
  start.resize(count);
  return !start.empty() && !IsBaselineStart(start);
}

std::optional<std::string> BaselineRefusal(const std::string& path,
                                           const std::vector<TInput>& inputs) {
  const TFileFacts target = FactsOf(path);
  if (target.Kind == TFileKind::Missing) {
    // Found now, not once every file is checked.
    const std::string folder = FolderOf(path);
    const TFileKind folderKind = FactsOf(folder).Kind;
    if (folderKind == TFileKind::Folder) return std::nullopt;
    return "Cannot write file " + Quoted(path) + ". " +
           (folderKind == TFileKind::Missing ? "No such file or directory." : "Not a directory.");
  }
  if (target.Kind != TFileKind::Regular) {
    return "Cannot write file " + Quoted(path) + ". " +
           (target.Kind == TFileKind::Folder ? "Is a directory." : "Not a regular file.");
  }
  bool replacesBaseline = false;
  for (const TInput& input : inputs) {
    if (!SameFile(input.Facts, target)) continue;
    if (input.IsBaseline) {
      replacesBaseline = true;
      continue;
    }
    return "--write-baseline=" + Quoted(path) + " would write over " + Quoted(input.Path) + ", " +
           input.Role + ", which the run reads.";
  }
  if (!replacesBaseline && HoldsOtherThanBaseline(path)) {
    return Quoted(path) + " is not a kestrine-lint baseline; remove it first or name another file.";
  }
  return std::nullopt;
}

// A file a write option (--fix, --sync) would write that the run reads as
// something else, or that is no file to write.
std::optional<std::string> RewriteRefusal(const TWriteOption& writing,
                                          const TLintSettings& settings,
                                          const std::vector<TInput>& inputs) {
  const std::string option = writing.Name;
  const TFileFacts written =
      settings.WriteBaselinePath ? FactsOrUnknown(*settings.WriteBaselinePath) : TFileFacts();
  for (const TInput& file : inputs) {
    if (file.Role != kFileToCheck) continue;
    if (file.Facts.Kind == TFileKind::Other) {
      return option + " cannot write " + Quoted(file.Path) + ", which is no regular file.";
    }
    for (const TInput& other : inputs) {
      if (other.Role == kFileToCheck || !SameFile(file.Facts, other.Facts)) continue;
      return option + " would write over " + Quoted(file.Path) + ", " + other.Role +
             ", which the run reads.";
    }
    if (SameFile(file.Facts, written)) {
      return option + " would write over " + Quoted(file.Path) + ", the --write-baseline.";
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RunRefusal(const TLintSettings& settings) {
  const std::vector<TInput> inputs = InputsOf(settings);
  // A pipe is there once: a second reader would find it at its end and check
  // an empty file that is not there.
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    for (std::size_t k = i + 1; k < inputs.size(); ++k) {
      if (inputs[i].Facts.Kind == TFileKind::Other && SameFile(inputs[i].Facts, inputs[k].Facts)) {
        return Quoted(inputs[i].Path) + " and " + Quoted(inputs[k].Path) +
               " are one stream, which reads once: name it once.";
      }
    }
  }
  const TWriteOption* written = settings.Diff ? nullptr : WriteOptionAsked(settings);
  if (written) {
    if (auto refusal = RewriteRefusal(*written, settings, inputs)) return refusal;
  }
  if (settings.WriteBaselinePath) {
    try {
      return BaselineRefusal(*settings.WriteBaselinePath, inputs);
    } catch (const TFileError& error) {
      return ErrorBoxText(error.what());
    }
  }
  return std::nullopt;
}

}  // namespace kestrine
