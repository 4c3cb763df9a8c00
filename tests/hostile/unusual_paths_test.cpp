// Paths that are no plain readable file, or whose names are unusual: each is
// either read by the usual rules or refused with its path and the system's
// reason, and none makes the check hang.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ios>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "check_run.h"
#include "fake_main_view.h"
#include "file_error.h"
#include "file_source.h"
#include "hostile_support.h"
#include "temp_file.h"

namespace kestrine {
namespace {

using testing::LinesOfFile;
using testing::ReadError;
using testing::RunUnprivileged;
using testing::TFakeMainView;
using testing::TTempFile;

const char kSomeLines[] = "Author=me\r\nnot a key\r\n";
const std::vector<TNarrowText> kThoseLines = {"Author=me", "not a key"};

std::string OpenFailure(const std::string& path, const char* reason) {
  return "Cannot open file \"" + path + "\". " + reason;
}

TEST(SpecialPaths, DirectoryIsRefusedWithItsPathAndReasonAndThePanesStayAsDefined) {
  const TTempFile file("");
  TFakeMainView main(file.Folder());
  TCheckRun run;
  try {
    run.FormCreate(main);
    ADD_FAILURE() << "a directory was read";
  } catch (const TFileError& error) {
    EXPECT_EQ(std::string(error.what()), OpenFailure(file.Folder(), "Is a directory"));
  }
  EXPECT_EQ(main.Labels[TLabel::Filename], file.Folder());
  EXPECT_TRUE(main.Panes[TPane::Source].empty());
  EXPECT_EQ(main.Panes[TPane::Conform], std::vector<std::string>{"ConformMemo"});
}

TEST(SpecialPaths, MissingFileIsRefusedWithItsPathAndReason) {
  const TTempFile file("");
  const std::string path = file.Folder() + "/messages.absent";
  EXPECT_EQ(ReadError(path), OpenFailure(path, "No such file or directory"));
}

TEST(SpecialPaths, FileWithoutReadPermissionIsRefusedWithItsPathAndReason) {
  const TTempFile unreadable(kSomeLines);
  const TTempFile readable(kSomeLines);
  ASSERT_EQ(chmod(unreadable.Path().c_str(), 0), 0) << std::strerror(errno);
  // Let another user reach the files: only the file's own mode may refuse.
  ASSERT_EQ(chmod(unreadable.Folder().c_str(), 0755), 0) << std::strerror(errno);
  ASSERT_EQ(chmod(readable.Folder().c_str(), 0755), 0) << std::strerror(errno);

  const auto outcome = [&] {
    const auto refused = ReadError(unreadable.Path());
    const auto allowed = ReadError(readable.Path());
    return (refused ? *refused : "read") + "|" + (allowed ? *allowed : "read");
  };
  std::string result;
  if (geteuid() == 0) {
    // Root reads any file; a child that has become nobody does not.
    const auto run = RunUnprivileged(outcome);
    if (!run.Refusal.empty()) GTEST_SKIP() << "cannot drop root's privileges: " << run.Refusal;
    ASSERT_TRUE(run.Result) << run.Failure;
    result = *run.Result;
  } else {
    result = outcome();
  }
  EXPECT_EQ(result, OpenFailure(unreadable.Path(), "Permission denied") + "|read");
}

// A FIFO or pipe (as a shell's <(...) names one) has no size; it is read
// until its writer closes it, by the window as by the command line.
TEST(SpecialPaths, FifoIsReadUntilItsWriterClosesIt) {
  const TTempFile folder("");
  const std::string path = folder.Folder() + "/messages.fifo";
  const testing::TFifoWriter writer(path, kSomeLines);
  TFakeMainView main(path);
  TCheckRun run;
  run.FormCreate(main);
  EXPECT_EQ(run.SourceLines(), kThoseLines);
}

TEST(SpecialPaths, FifoWithoutWriterGivesNoLinesAtOnce) {
  const TTempFile folder("");
  const std::string path = folder.Folder() + "/messages.fifo";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
  EXPECT_TRUE(LinesOfFile(path).empty());
}

// The flags of the descriptor this process holds open on path.
std::optional<long> OpenFlagsOf(const std::string& path) {
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) return std::nullopt;
  std::optional<long> flags;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    char target[4096];
    const ssize_t length = readlink(("/proc/self/fd/" + name).c_str(), target, sizeof target);
    if (length <= 0 || std::string(target, static_cast<std::size_t>(length)) != path) continue;
    std::ifstream info("/proc/self/fdinfo/" + name);
    std::string field;
    while (info >> field) {
      if (field == "flags:") {
        std::string octal;
        info >> octal;
        flags = std::stol(octal, nullptr, 8);
      }
    }
  }
  closedir(folder);
  return flags;
}

TEST(SpecialPaths, FifoIsOpenedWithoutWaitingAndThenReadWaitingForData) {
  const TTempFile folder("");
  const std::string path = folder.Folder() + "/messages.fifo";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
  // Opening must not wait for a writer; once open, a read must wait for data
  // instead of failing because none has come yet.
  const TFileSource source(path);
  const auto flags = OpenFlagsOf(path);
  ASSERT_TRUE(flags) << "no open descriptor on " << path;
  EXPECT_EQ(*flags & O_NONBLOCK, 0) << "flags " << std::oct << *flags;
  EXPECT_EQ(source.Size(), 0);
}

class DeviceTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DeviceTest, EndlessDeviceGivesNoLinesWithoutHanging) {
  TFakeMainView main{std::string(GetParam())};
  TCheckRun run;
  run.FormCreate(main);
  EXPECT_TRUE(run.SourceLines().empty());
  EXPECT_TRUE(main.Panes[TPane::Source].empty());
  EXPECT_EQ(main.Panes[TPane::Missing].size(), 373u);
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceTest, ::testing::Values("/dev/zero", "/dev/urandom"),
                         [](const auto& info) { return std::string(info.param).substr(5); });

struct TNameCase {
  const char* Name;
  std::string FileName;
  bool LabelShowsPath;  // false where the name is not UTF-8 and cannot be shown as it is
};

void PrintTo(const TNameCase& c, std::ostream* out) {
  *out << c.Name;
}

class UnusualNameTest : public ::testing::TestWithParam<TNameCase> {};

TEST_P(UnusualNameTest, FileIsReadAndAMissingOneIsNamedInTheError) {
  const TTempFile file(kSomeLines, GetParam().FileName);
  TFakeMainView main(file.Path());
  TCheckRun run;
  run.FormCreate(main);
  EXPECT_EQ(run.SourceLines(), kThoseLines);
  if (GetParam().LabelShowsPath) {
    EXPECT_EQ(main.Labels[TLabel::Filename], file.Path());
  }

  const std::string absent = file.Folder() + "/" + GetParam().FileName + ".absent";
  EXPECT_EQ(ReadError(absent), OpenFailure(absent, "No such file or directory"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnusualNameTest,
    ::testing::Values(TNameCase{"BlanksAndQuotes", "messages \"one\" 'two'  three.txt", true},
                      TNameCase{"Japanese", "messages.\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", true},
                      TNameCase{"LeadingDashAndBackslash", "-messages\\.txt", true},
                      TNameCase{"NotUtf8", "messages.\xFF\xFE", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SpecialPaths, SymbolicLinkToAFileIsFollowed) {
  const TTempFile file(kSomeLines);
  const std::string link = file.Folder() + "/messages.link";
  ASSERT_EQ(symlink(file.Path().c_str(), link.c_str()), 0) << std::strerror(errno);
  EXPECT_EQ(LinesOfFile(link), kThoseLines);
}

TEST(SpecialPaths, DanglingSymbolicLinkIsRefusedAsMissing) {
  const TTempFile file("");
  const std::string link = file.Folder() + "/messages.link";
  ASSERT_EQ(symlink((file.Folder() + "/gone").c_str(), link.c_str()), 0) << std::strerror(errno);
  EXPECT_EQ(ReadError(link), OpenFailure(link, "No such file or directory"));
}

}  // namespace
}  // namespace kestrine
