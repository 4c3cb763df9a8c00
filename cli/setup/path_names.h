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

// The current folder as the user reached it: $PWD, where a shell keeps the
// way through linked folders, when it names the current folder; else the
// system's own. Absolute.
std::string CurrentFolderAsReached();

// How the baseline names a file of the run: the path from the baseline's
// folder to the file as the run reaches it, links in it not followed, so that
// a teammate whose lang/ is a plain folder, or a link elsewhere, reads the
// same name; a file outside that folder, from the baseline's real folder
// (NameFromFolder). Either name reads back as the same file.
std::string BaselineNameOf(const std::string& file, const std::string& baseline);

}  // namespace kestrine
