#include "setup/path_names.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "io/shell_folder.h"

namespace kestrine {
namespace {

namespace fs = std::filesystem;

fs::path PathOf(const std::string& utf8) {
  return fs::u8path(utf8);
}

std::string Utf8Of(const fs::path& path) {
  return path.generic_u8string();
}

// An absolute path, without "." and "..": as the current folder makes it when
// the system cannot tell.
fs::path Absolute(const fs::path& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  if (error) absolute = path;
  return absolute.lexically_normal();
}

fs::path CurrentFolder() {
  std::error_code error;
  return fs::current_path(error);
}

bool LeavesItsFolder(const fs::path& relative) {
  return std::any_of(relative.begin(), relative.end(),
                     [](const fs::path& name) { return name == ".."; });
}

// A path as the user reached it, absolute. The system follows ".." from
// where a link leads, so a relative path that leaves its folder is taken from
// the system's current folder.
fs::path AsReached(const std::string& path) {
  const fs::path given = PathOf(path);
  if (given.is_absolute() || LeavesItsFolder(given)) return Absolute(given);
  return (PathOf(CurrentFolderAsReached()) / given).lexically_normal();
}

}  // namespace

std::string PathFromFolder(const std::optional<std::string>& folder, const std::string& path) {
  const fs::path given = PathOf(path);
  if (given.is_absolute() || !folder) return Utf8Of(given.lexically_normal());
  const fs::path joined = Absolute(PathOf(*folder) / given);
  const fs::path fromHere = joined.lexically_proximate(CurrentFolder());
  return Utf8Of(fromHere.empty() ? joined : fromHere);
}

std::string AbsolutePath(const std::string& path) {
  return Utf8Of(Absolute(PathOf(path)));
}

std::string FolderOf(const std::string& file) {
  const std::string folder = Utf8Of(PathOf(file).parent_path());
  return folder.empty() ? "." : folder;
}

std::string WhereFileIs(const std::string& file) {
  if (file == "-") return file;
  const fs::path absolute = Absolute(PathOf(file));
  std::error_code error;
  const fs::path folder = fs::weakly_canonical(absolute.parent_path(), error);
  return Utf8Of((error ? absolute.parent_path() : folder) / absolute.filename());
}

std::string RealFolderOf(const std::string& file) {
  const fs::path absolute = Absolute(PathOf(file));
  std::error_code error;
  const fs::path real = fs::weakly_canonical(absolute, error);
  return Utf8Of((error ? absolute : real).parent_path());
}

std::string NameFromFolder(const std::string& where, const std::string& folderWhere) {
  if (where == "-") return where;
  const fs::path relative = PathOf(where).lexically_relative(PathOf(folderWhere));
  return Utf8Of(relative.empty() ? PathOf(where) : relative);
}

std::string CurrentFolderAsReached() {
  const fs::path system = CurrentFolder();
  // As "pwd -L" takes it: absolute, no "." or ".." in it, and the same folder.
  if (const std::optional<std::string> shell = ShellCurrentFolder()) {
    const fs::path reached = PathOf(*shell);
    std::error_code error;
    const bool plain = std::none_of(reached.begin(), reached.end(), [](const fs::path& name) {
      return name == "." || name == "..";
    });
    if (reached.is_absolute() && plain && fs::equivalent(reached, system, error)) {
      return Utf8Of(reached);
    }
  }
  return Utf8Of(system);
}

std::string BaselineNameOf(const std::string& file, const std::string& baseline) {
  if (file == "-") return file;
  const std::string realFolder = RealFolderOf(baseline);
  const fs::path folder = AsReached(baseline).parent_path();
  // A baseline that is a link names its files from where it leads.
  std::error_code error;
  if (fs::equivalent(folder, PathOf(realFolder), error)) {
    const fs::path relative = AsReached(file).lexically_relative(folder);
    if (!relative.empty() && !LeavesItsFolder(relative)) return Utf8Of(relative);
  }
  return NameFromFolder(WhereFileIs(file), realFolder);
}

}  // namespace kestrine
