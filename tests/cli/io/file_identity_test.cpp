// Which file a path names: one file by any of its names, another file by
// none of them, and standard input by "-" and by /dev/stdin alike.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "file_error.h"
#include "io/file_identity.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

namespace fs = std::filesystem;

// A folder with a file, its links, another file of the same bytes, a FIFO and
// a sub-folder.
class FileIdentityTest : public ::testing::Test {
 protected:
  // The symbolic links have relative targets, which the system resolves from the folder the link
  // is in. The hard link needs full paths for both names, as a relative one would be taken from
  // the current folder. The twin has the same bytes as the file, so only an identity that ignores
  // contents tells them apart.
  FileIdentityTest() : Scratch("Name=a\r\n", "messages.fr") {
    fs::create_symlink("messages.fr", At("link"));
    fs::create_symlink("link", At("link-to-link"));
    fs::create_hard_link(At("messages.fr"), At("hard-link"));
    fs::create_symlink("absent", At("dangling"));
    std::ofstream(At("twin"), std::ios::binary) << "Name=a\r\n";
    fs::create_directory(At("sub"));
    mkfifo(At("fifo").c_str(), 0644);
  }

  // Joins without normalising, so "sub/../messages.fr" keeps its detour when it is looked up.
  std::string At(const std::string& name) const { return Scratch.Folder() + "/" + name; }

  TTempFile Scratch;
};

TEST_F(FileIdentityTest, EveryNameOfAFileIsTheSameFile) {
  const TFileFacts file = FactsOf(At("messages.fr"));
  // Checked first, because two missing files are never the same and the comparisons below would
  // then say nothing about names.
  ASSERT_EQ(file.Kind, TFileKind::Regular);
  ASSERT_TRUE(file.Identity.has_value());
  for (const char* name : {"link", "link-to-link", "hard-link", "sub/../messages.fr"}) {
    EXPECT_TRUE(SameFile(FactsOf(At(name)), file)) << name;
  }
  for (const char* name : {"twin", "sub", "fifo"}) {
    EXPECT_FALSE(SameFile(FactsOf(At(name)), file)) << name;
  }
}

// Links are followed, so "link" is a regular file and "dangling" is missing. A path that goes on
// through a regular file, "messages.fr/x", also counts as missing and does not throw.
TEST_F(FileIdentityTest, TellsTheKindOfWhatIsThere) {
  const struct {
    const char* Name;
    TFileKind Kind;
  } cases[] = {
      {"messages.fr", TFileKind::Regular},
      {"link", TFileKind::Regular},
      {"sub", TFileKind::Folder},
      {"fifo", TFileKind::Other},
      {"absent", TFileKind::Missing},
      {"dangling", TFileKind::Missing},
      {"messages.fr/x", TFileKind::Missing},
  };
  for (const auto& c : cases) {
    const TFileFacts facts = FactsOf(At(c.Name));
    EXPECT_EQ(facts.Kind, c.Kind) << c.Name;
    EXPECT_EQ(facts.Identity.has_value(), c.Kind != TFileKind::Missing) << c.Name;
  }
  // Neither has an identity, and that must not count as a match, though two empty optionals
  // compare equal with ==.
  EXPECT_FALSE(SameFile(FactsOf(At("absent")), FactsOf(At("dangling"))));
}

TEST_F(FileIdentityTest, APathThatCannotBeExaminedThrowsAsAReaderWould) {
  fs::create_symlink("loop", At("loop"));
  const struct {
    // A std::string, since one of the paths has a NUL inside. Cut off at that NUL, it would name
    // the existing messages.fr.
    std::string Path;
    const char* Reason;
  } cases[] = {
      {At("loop"), "Too many levels of symbolic links"},
      {At("messages.fr") + std::string(1, '\0') + "x", "Invalid argument"},
      {At(std::string(5000, 'a')), "File name too long"},
  };
  for (const auto& c : cases) {
    try {
      FactsOf(c.Path);
      // Reached only when FactsOf returns without throwing.
      ADD_FAILURE() << c.Reason;
    } catch (const TFileError& error) {
      EXPECT_EQ(std::string(error.what()), OpenError(c.Path, c.Reason).what());
    }
  }
}

// Standard input replaced by descriptor for the test's length.
class TStandardInput {
 public:
  // The old descriptor is duplicated in the initializer, before dup2 closes it by taking over its
  // number. The caller still owns descriptor and closes it.
  explicit TStandardInput(int descriptor) : Saved(dup(STDIN_FILENO)) {
    dup2(descriptor, STDIN_FILENO);
  }
  ~TStandardInput() {
    // Puts the saved stream back on descriptor 0, which also drops the replacement there. Only
    // then can the spare copy be closed.
    dup2(Saved, STDIN_FILENO);
    close(Saved);
  }
  // A copy would restore standard input and close Saved a second time.
  TStandardInput(const TStandardInput&) = delete;
  TStandardInput& operator=(const TStandardInput&) = delete;

 private:
  int Saved;
};

TEST_F(FileIdentityTest, StandardInputIsOneStreamByEitherName) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  {
    const TStandardInput input(ends[0]);
    const TFileFacts dash = FactsOf("-");
    EXPECT_EQ(dash.Kind, TFileKind::Other);
    EXPECT_TRUE(SameFile(dash, FactsOf("/dev/stdin")));
    EXPECT_TRUE(SameFile(dash, FactsOf("/proc/self/fd/0")));
    // Both are of kind Other, so a matching kind alone must not make them one file.
    EXPECT_FALSE(SameFile(dash, FactsOf(At("fifo"))));
  }
  close(ends[0]);
  close(ends[1]);
}

TEST_F(FileIdentityTest, StandardInputFromAFileIsThatFile) {
  // Opened by the hard link's name but compared with messages.fr below, so the match has to come
  // from the file and not from a path.
  const int file = open(At("hard-link").c_str(), O_RDONLY);
  ASSERT_GE(file, 0);
  {
    const TStandardInput input(file);
    const TFileFacts dash = FactsOf("-");
    EXPECT_EQ(dash.Kind, TFileKind::Regular);
    EXPECT_TRUE(SameFile(dash, FactsOf(At("messages.fr"))));
  }
  close(file);
}

TEST(FileIdentity, ClosedStandardInputIsMissing) {
  const int saved = dup(STDIN_FILENO);
  close(STDIN_FILENO);
  const TFileFacts dash = FactsOf("-");
  // Restored before the checks. While descriptor 0 is free, the next file opened would be given
  // that number.
  dup2(saved, STDIN_FILENO);
  close(saved);
  EXPECT_EQ(dash.Kind, TFileKind::Missing);
  EXPECT_FALSE(dash.Identity.has_value());
}

}  // namespace
}  // namespace kestrine::testing
