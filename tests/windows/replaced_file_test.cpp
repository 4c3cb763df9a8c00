// A whole file written on Windows: a regular file is replaced, keeping its
// hidden attribute, and no temporary file stays; a folder, a device or a
// read-only file is refused and left as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "io/output_error.h"
#include "io/replaced_file.h"
#include "temp_file.h"

namespace kestrine {
namespace {

using testing::TTempFile;
namespace fs = std::filesystem;

// Gives bare file names, not paths, in UTF-8. The iterator's order is unspecified, so they are
// sorted to let a test compare the whole list; a temporary file left behind then shows as an extra
// entry.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::u8path(folder))) {
    names.push_back(entry.path().filename().u8string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The message of the TOutputError that writing path throws, or "" when none is thrown.
std::string WriteFailure(const std::string& path) {
  try {
    // The content is fixed, so a successful call leaves exactly these bytes for the caller to
    // check. An exception of another type is not caught and fails the test.
    WriteWholeFile(path, "Name=new\r\n");
  } catch (const TOutputError& error) {
    return error.what();
  }
  return "";
}

std::string BytesOf(const std::string& path) {
  // Binary mode keeps "\r\n" as two bytes. A file that cannot be opened reads as "", which differs
  // from every content expected here.
  std::ifstream in(fs::u8path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WindowsReplacedFile, ReplacesOrMakesARegularFileAndLeavesNoTemporaryFile) {
  const TTempFile file("Name=old\r\n", "messages.fr");
  const std::string made = file.Folder() + "/messages.日本語";
  WriteWholeFile(file.Path(), "Name=new\r\n");
  // Nothing has this name yet, so this write takes the making path, while the one before it takes
  // the replacing path.
  WriteWholeFile(made, "Name=made\r\n");
  EXPECT_EQ(BytesOf(file.Path()), "Name=new\r\n");
  EXPECT_EQ(BytesOf(made), "Name=made\r\n");
  // The order is by bytes: "f" (0x66) sorts before the first byte of 日 (0xE6).
  EXPECT_EQ(Names(file.Folder()), (std::vector<std::string>{"messages.fr", "messages.日本語"}));
}

// On failure the result is INVALID_FILE_ATTRIBUTES, which has every bit set and so would pass a
// test for one flag; the callers compare the file's bytes as well.
DWORD AttributesOf(const std::string& path) {
  return GetFileAttributesW(fs::u8path(path).wstring().c_str());
}

TEST(WindowsReplacedFile, KeepsAHiddenFileHiddenAndRefusesAReadOnlyOne) {
  const TTempFile hidden("Name=old\r\n", "messages.fr");
  const TTempFile readOnly("Name=old\r\n", "messages.de");
  ASSERT_TRUE(
      SetFileAttributesW(fs::u8path(hidden.Path()).wstring().c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(
      SetFileAttributesW(fs::u8path(readOnly.Path()).wstring().c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(WriteFailure(hidden.Path()), "");
  EXPECT_EQ(BytesOf(hidden.Path()), "Name=new\r\n");
  EXPECT_NE(AttributesOf(hidden.Path()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(WriteFailure(readOnly.Path()),
            "Cannot write file \"" + readOnly.Path() + "\". The file is read-only");
  EXPECT_EQ(BytesOf(readOnly.Path()), "Name=old\r\n");
  EXPECT_NE(AttributesOf(readOnly.Path()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(Names(hidden.Folder()), std::vector<std::string>{"messages.fr"});
  EXPECT_EQ(Names(readOnly.Folder()), std::vector<std::string>{"messages.de"});
  // The folder is removed with the file in it.
  SetFileAttributesW(fs::u8path(readOnly.Path()).wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsReplacedFile, RefusesWhatIsNotARegularFile) {
  const TTempFile scratch("kept", "inside");
  const struct {
    std::string Path;
    const char* Reason;
  } cases[] = {
      {scratch.Folder(), "Is a directory"},
      {"NUL", "Not a regular file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteFailure(c.Path), "Cannot write file \"" + c.Path + "\". " + c.Reason);
  }
  // The refused write must leave the folder a folder, with its one file still inside.
  EXPECT_TRUE(fs::is_directory(fs::u8path(scratch.Folder())));
  EXPECT_EQ(Names(scratch.Folder()), std::vector<std::string>{"inside"});
}

}  // namespace
}  // namespace kestrine
