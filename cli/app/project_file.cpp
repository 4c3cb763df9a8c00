#include "app/project_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <toml++/toml.h>

#include "check/finding_kinds.h"
#include "file_error.h"
#include "language_file_reader.h"
#include "report/output_formats.h"

namespace kestrine {
namespace {

constexpr const char* kName = "kestrine-lint.toml";

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::u8path(utf8);
}

std::string Utf8Of(const std::filesystem::path& path) {
  return path.generic_u8string();
}

// "FILE:LINE:COLUMN: reason" for a place in the file.
TProjectFileError ErrorAt(const std::string& path, const toml::source_region& where,
                          const std::string& reason) {
  return TProjectFileError(path + ":" + std::to_string(where.begin.line) + ":" +
                           std::to_string(where.begin.column) + ": " + reason);
}

std::string StringOf(const std::string& path, const toml::node& node, std::string_view key) {
  const auto* text = node.as_string();
  if (text == nullptr) {
    throw ErrorAt(path, node.source(), std::string(key) + " must be a string");
  }
  return text->get();
}

std::vector<std::string> StringsOf(const std::string& path, const toml::node& node,
                                   std::string_view key) {
  const auto* array = node.as_array();
  if (array == nullptr) {
    throw ErrorAt(path, node.source(), std::string(key) + " must be an array of strings");
  }
  std::vector<std::string> strings;
  for (const toml::node& element : *array) {
    const auto* text = element.as_string();
    if (text == nullptr) {
      throw ErrorAt(path, element.source(), std::string(key) + " must be an array of strings");
    }
    strings.push_back(text->get());
  }
  return strings;
}

// Whether name matches pattern, "*" standing for any run of characters and
// "?" for one byte.
bool Matches(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::optional<std::string> FindProjectFile() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return std::nullopt;
  std::string prefix;
  for (;;) {
    if (std::filesystem::is_regular_file(folder / kName, error)) return prefix + kName;
    if (std::filesystem::exists(folder / ".git", error) || !folder.has_relative_path()) {
      return std::nullopt;
    }
    folder = folder.parent_path();
    prefix += "../";
  }
}

TProjectFile ReadProjectFile(const std::string& path) {
  std::string bytes;
  ReadFileBlocks(path,
                 [&bytes](const char* block, std::size_t count) { bytes.append(block, count); });
  toml::table table;
  try {
    table = toml::parse(bytes, path);
  } catch (const toml::parse_error& error) {
    throw ErrorAt(path, error.source(), std::string(error.description()));
  }
  TProjectFile project;
  project.Path = path;
  const std::string folder = Utf8Of(PathOf(path).parent_path());
  project.Folder = folder.empty() ? "" : folder + "/";
  for (const auto& [key, node] : table) {
    const std::string name(key.str());
    if (name == "reference") {
      project.Reference = StringOf(path, node, name);
    } else if (name == "texts-from") {
      project.TextsFrom = StringOf(path, node, name);
    } else if (name == "texts-was") {
      project.TextsWas = StringOf(path, node, name);
    } else if (name == "baseline") {
      project.Baseline = StringOf(path, node, name);
    } else if (name == "format") {
      project.Format = StringOf(path, node, name);
      if (!OutputFormatNamed(*project.Format)) {
        throw ErrorAt(path, node.source(), "format: unknown format \"" + *project.Format + "\"");
      }
    } else if (name == "fail-on") {
      project.FailOn = StringsOf(path, node, name);
      for (std::size_t i = 0; i < project.FailOn->size(); ++i) {
        const auto kind = FindingKindNamed((*project.FailOn)[i]);
        if (!kind || KindRow(*kind).Counter == nullptr) {
          throw ErrorAt(path, node.as_array()->get(i)->source(),
                        "fail-on: unknown kind \"" + (*project.FailOn)[i] + "\"");
        }
      }
    } else if (name == "files") {
      project.Files = StringsOf(path, node, name);
    } else {
      throw ErrorAt(path, key.source(), "unknown key \"" + name + "\"");
    }
  }
  return project;
}

std::vector<std::string> FilesMatching(const TProjectFile& project) {
  std::vector<std::string> files;
  for (const std::string& pattern : project.Files.value_or(std::vector<std::string>())) {
    // A plain path is a file named: one that is not there is told so by the
    // run, as a file named on the command line is.
    if (pattern.find_first_of("*?") == std::string::npos) {
      files.push_back(project.Folder + pattern);
      continue;
    }
    // Each name of the pattern matched in turn, from the project's folder.
    std::vector<std::string> found{project.Folder};
    std::size_t from = 0;
    while (from <= pattern.size() && !found.empty()) {
      const std::size_t slash = pattern.find('/', from);
      const std::string part =
          pattern.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
      const bool last = slash == std::string::npos;
      std::vector<std::string> next;
      for (const std::string& prefix : found) {
        if (part.find_first_of("*?") == std::string::npos) {
          next.push_back(prefix + part + (last ? "" : "/"));
          continue;
        }
        std::error_code error;
        const std::filesystem::path folder = PathOf(prefix.empty() ? "." : prefix);
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
          const std::string name = Utf8Of(entry->path().filename());
          if (name.front() == '.' && part.front() != '.') continue;
          if (Matches(part, name)) next.push_back(prefix + name + (last ? "" : "/"));
        }
      }
      found = std::move(next);
      if (last) break;
      from = slash + 1;
    }
    for (const std::string& path : found) {
      std::error_code error;
      if (std::filesystem::is_regular_file(PathOf(path), error)) files.push_back(path);
    }
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

}  // namespace kestrine
