// Which file a path names on Windows: one file by its hard links and by any
// spelling of its path, another file by none of them.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "io/file_identity.h"
#include "temp_file.h"

namespace kestrine {
namespace {

using testing::TTempFile;

std::wstring WidePath(const std::string& utf8) {
  return std::filesystem::u8path(utf8).wstring();
}

// A folder with a file, a Japanese-named hard link to it, another file of the
// same bytes and a sub-folder.
class WindowsFileIdentityTest : public ::testing::Test {
 protected:
  WindowsFileIdentityTest() : Scratch("Name=a\r\n", "messages.fr") {
    CreateHardLinkW(WidePath(At("リンク")).c_str(), WidePath(Scratch.Path()).c_str(), nullptr);
    std::ofstream(std::filesystem::u8path(At("twin")), std::ios::binary) << "Name=a\r\n";
    std::filesystem::create_directory(std::filesystem::u8path(At("sub")));
  }

  std::string At(const std::string& name) const { return Scratch.Folder() + "/" + name; }

  TTempFile Scratch;
};

TEST_F(WindowsFileIdentityTest, EveryNameOfAFileIsTheSameFile) {
  const TFileFacts file = FactsOf(Scratch.Path());
  ASSERT_EQ(file.Kind, TFileKind::Regular);
  ASSERT_TRUE(file.Identity.has_value());
  for (const std::string& name :
       {At("リンク"), At("sub\\..\\messages.fr"), Scratch.Folder() + "\\messages.fr"}) {
    EXPECT_TRUE(SameFile(FactsOf(name), file)) << name;
  }
  for (const std::string& name : {At("twin"), At("sub")}) {
    EXPECT_FALSE(SameFile(FactsOf(name), file)) << name;
  }
}

TEST_F(WindowsFileIdentityTest, TellsTheKindOfWhatIsThere) {
  const struct {
    std::string Path;
    TFileKind Kind;
  } cases[] = {
      {At("リンク"), TFileKind::Regular},
      {At("sub"), TFileKind::Folder},
      {"NUL", TFileKind::Other},
      {At("absent"), TFileKind::Missing},
      {At("absent/messages.eng"), TFileKind::Missing},
  };
  for (const auto& c : cases) EXPECT_EQ(FactsOf(c.Path).Kind, c.Kind) << c.Path;
  EXPECT_FALSE(FactsOf(At("absent")).Identity.has_value());
}

}  // namespace
}  // namespace kestrine
