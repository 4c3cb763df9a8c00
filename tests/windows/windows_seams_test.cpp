// The Windows branches of the two seams, on the system they are made for: a
// Japanese one, code page 932.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file_error.h"
#include "language_file_reader.h"
#include "narrow_text.h"
#include "temp_file.h"

namespace kestrine {
namespace {

using testing::TTempFile;

std::vector<std::string> LinesOfFile(const std::string& path) {
  std::vector<std::string> lines;
  // Each line is handed over as an rvalue and moved into the list, without its line end: "a=1\r"
  // gives "a=1". A TFileError passes through to the caller.
  ReadLanguageFile(path, [&](TNarrowText&& line) { lines.push_back(std::move(line)); });
  return lines;
}

std::wstring WidePath(const std::string& utf8) {
  return std::filesystem::u8path(utf8).wstring();
}

// The message of the TFileError that reading path throws, or "" when none is thrown.
std::string OpenFailure(const std::string& path) {
  // The lines are dropped, since only the error matters. A file that opens and is empty also gives
  // "".
  try {
    LinesOfFile(path);
  } catch (const TFileError& error) {
    return error.what();
  }
  return "";
}

// The part of the message that does not depend on the system. Tests match it as a prefix, because
// the reason after it is the system's own wording.
std::string StartOfOpenFailure(const std::string& path) {
  return "Cannot open file \"" + path + "\". ";
}

// Owns the handle and closes it at the end of its scope, which the tests use to time the release.
// Copying is deleted because two owners would close the same handle twice.
class THandle {
 public:
  explicit THandle(HANDLE handle) : Handle(handle) {}
  ~THandle() {
    if (Handle != INVALID_HANDLE_VALUE) CloseHandle(Handle);
  }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  bool IsOpen() const { return Handle != INVALID_HANDLE_VALUE; }

 private:
  HANDLE Handle;
};

TEST(WindowsSystem, RunsWithTheJapaneseCodePage) {
  // Every narrow-text expectation here assumes Shift-JIS; under Wine set LC_ALL=ja_JP.UTF-8.
  ASSERT_EQ(GetACP(), 932u);
}

struct THolderCase {
  const char* Name;
  DWORD Access;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const THolderCase& c, std::ostream* out) {
  *out << c.Name;
}

class WindowsFileHeldOpenTest : public ::testing::TestWithParam<THolderCase> {};

// The holder shares the file as widely as it can; only an open that shares
// nothing is refused.
TEST_P(WindowsFileHeldOpenTest, FailsToOpenWithThePathUntilReleased) {
  const TTempFile file("a=1\r");
  {
    // The inner scope sets the order: the holder is open during the failed read and closed before
    // the read that must succeed.
    const THandle holder(CreateFileW(WidePath(file.Path()).c_str(), GetParam().Access,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder.IsOpen()) << GetLastError();
    const std::string message = OpenFailure(file.Path());
    const std::string start = StartOfOpenFailure(file.Path());
    // rfind with position 0 can match only at the very start, so 0 means the message begins with
    // the expected text and npos means it does not.
    EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    EXPECT_GT(message.size(), start.size()) << "the system's reason follows the path";
  }
  EXPECT_EQ(LinesOfFile(file.Path()), std::vector<std::string>{"a=1"});
}

// The last argument turns each row's name into the end of the test's name, so it may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, WindowsFileHeldOpenTest,
                         ::testing::Values(THolderCase{"Reader", GENERIC_READ},
                                           THolderCase{"Writer", GENERIC_WRITE}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(WindowsFileSource, NoOneElseOpensTheFileWhileItIsRead) {
  const TTempFile file("a=1\r");
  std::vector<DWORD> errors;
  ReadLanguageFile(file.Path(), [&](TNarrowText&&) {
    // This open shares reading and writing, so a refusal comes from the reader's own share mode.
    // It runs inside the callback because the reader must still have the file open.
    const THandle other(CreateFileW(WidePath(file.Path()).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    errors.push_back(other.IsOpen() ? ERROR_SUCCESS : GetLastError());
  });
  // One line in the file means one callback and one entry. Had the callback not run, the list
  // would be empty and the comparison would fail.
  EXPECT_EQ(errors, std::vector<DWORD>{ERROR_SHARING_VIOLATION});
}

TEST(WindowsFileSource, TakesPathsAsUtf8) {
  const TTempFile folder("");
  const std::string path = folder.Folder() + "/messages.日本語";
  {
    // The new file is opened sharing nothing, so this handle must be closed by the end of the
    // block before the path can be read.
    const THandle created(CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(created.IsOpen()) << GetLastError();
  }
  EXPECT_TRUE(LinesOfFile(path).empty());

  for (const std::string& bad : {folder.Folder() + "/messages.\xFF", folder.Folder() + "/a\0b"}) {
    const std::string message = OpenFailure(bad);
    EXPECT_EQ(message.rfind(StartOfOpenFailure(bad), 0), 0u) << message;
  }
}

TEST(WindowsNarrowText, LackingCharactersTakeTheSystemsSubstitutes) {
  // What WideCharToMultiByte gives for code page 932 under Wine.
  const struct {
    const char* Name;
    std::u16string Units;
    // Bytes in code page 932, where one character may take two: U+2460 becomes 0x87 0x40.
    std::string Narrow;
  } cases[] = {
      {"accented letter takes its base letter", u"\u00E9t\u00E9", "ete"},
      {"copyright sign takes c", u"\u00A9", "c"},
      {"micro sign takes Greek mu", u"\u00B5", "\x83\xCA"},
      {"byte-order mark takes the default character", u"\uFEFFAuthor", "?Author"},
      {"each half of a surrogate pair takes the default character", u"\xD83D\xDE00", "??"},
      {"lone surrogate takes the default character",
       u"a\xD800"
       "b",
       "a?b"},
      {"circled digit is in the code page", u"\u2460", "\x87\x40"},
  };
  for (const auto& c : cases) EXPECT_EQ(NarrowFromUnits(c.Units), c.Narrow) << c.Name;
}

}  // namespace
}  // namespace kestrine
