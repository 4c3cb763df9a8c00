// Paths beyond 260 characters: the form the system opens them in, and a file
// at the end of one read through the file seam.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language_file_reader.h"
#include "long_path_win.h"
#include "temp_file.h"
#include "wide_text_win.h"

namespace kestrine {
namespace {

// 45 folders deep: well past 260 characters.
std::wstring Deep(const std::wstring& start, wchar_t separator) {
  std::wstring path = start;
  for (int depth = 0; depth < 45; ++depth) path += std::wstring(L"folder") + separator;
  return path + L"messages.eng";
}

struct TLongPathCase {
  const char* Name;
  std::wstring Path;
  std::wstring Expected;
};

void PrintTo(const TLongPathCase& c, std::ostream* out) {
  *out << c.Name;
}

class LongPathTest : public ::testing::TestWithParam<TLongPathCase> {};

TEST_P(LongPathTest, TakesTheFormTheSystemOpensAtAnyLength) {
  EXPECT_EQ(ExtendedLengthPath(GetParam().Path), GetParam().Expected);
}

const TLongPathCase kLongPaths[] = {
    {"ShortPathAsItIs", L"C:\\lang\\messages.eng", L"C:\\lang\\messages.eng"},
    {"ShortRelativeAsItIs", L"messages.eng", L"messages.eng"},
    {"LongDrivePathPrefixed", Deep(L"C:\\", L'\\'), L"\\\\?\\" + Deep(L"C:\\", L'\\')},
    // The prefix turns off the system's own clean-up, so it is done first.
    {"LongPathWithSlashesAndDots", Deep(L"C:/x/../", L'/'), L"\\\\?\\" + Deep(L"C:\\", L'\\')},
    {"LongNetworkPath", Deep(L"\\\\server\\share\\", L'\\'),
     L"\\\\?\\UNC\\" + Deep(L"server\\share\\", L'\\')},
    {"AlreadyExtendedAsItIs", L"\\\\?\\" + Deep(L"C:\\", L'\\'), L"\\\\?\\" + Deep(L"C:\\", L'\\')},
};

INSTANTIATE_TEST_SUITE_P(Windows, LongPathTest, ::testing::ValuesIn(kLongPaths),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LongPathFileTest, FileAtTheEndOfALongPathIsRead) {
  const testing::TTempFile base("");
  std::wstring folder;
  ASSERT_EQ(WideFromUtf8(base.Folder(), folder), 0u);
  std::wstring path = L"\\\\?\\" + folder;
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  while (path.size() < 320) {
    path += L"\\" + std::wstring(40, L'd');
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
  }
  path += L"\\messages.eng";
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "Author=far\r", 11, &written, nullptr);
  CloseHandle(file);

  // As the dialog hands it over: a plain full path, in UTF-8.
  std::vector<std::string> lines;
  ReadLanguageFile(Utf8FromWide(path.substr(4)),
                   [&](TNarrowText&& line) { lines.push_back(std::move(line)); });
  EXPECT_EQ(lines, std::vector<std::string>{"Author=far"});
}

}  // namespace
}  // namespace kestrine
