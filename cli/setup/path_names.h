// How kestrine-lint names the paths it is given, so that a project gets one
// answer from any folder: a path in the project file is from the project
// file's folder, and a file in a baseline is from the baseline's folder.
// Names are UTF-8 with "/" between folders.
#pragma once

#include <optional>
#include <string>

namespace kestrine {

// A path written in a file that lives in folder: an absolute path stands as
// it is; a relative one is from folder (none: the current folder), named from
// the current folder.
std::string PathFromFolder(const std::optional<std::string>& folder, const std::string& path);

// The path from the root: what a path named from the current folder is to a
// program that knows no such folder (an editor).
std::string AbsolutePath(const std::string& path);

// The folder of a file, as PathFromFolder takes it.
std::string FolderOf(const std::string& file);

// Where a file is, whichever way it was named (relative, "./", absolute,
// through a linked folder): its folder with links followed, and its own name.
// Files named alike by it are the same file; "-" stays "-".
std::string WhereFileIs(const std::string& file);

// The folder, as WhereFileIs names it, of the file that file names once its
// links are followed: a baseline names its files from there.
std::string RealFolderOf(const std::string& file);

// A file's name from folder: "/" between names, no "./"; absolute when no
// relative path leads there (another drive). Both are taken from WhereFileIs.
std::string NameFromFolder(const std::string& where, const std::string& folderWhere);

}  // namespace kestrine
