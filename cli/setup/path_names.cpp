#include "setup/path_names.h"

#include <filesystem>
#include <system_error>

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

}  // namespace kestrine
