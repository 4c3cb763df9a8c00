// A check only reads: the file's bytes, size and times are the same after it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "check_run.h"
#include "fake_main_view.h"
#include "hostile_support.h"
#include "temp_file.h"

namespace kestrine {
namespace {

using testing::TFakeMainView;
using testing::TTempFile;

// What a write, a truncation, a replacement or a change of mode would alter.
struct TFileState {
  std::string Bytes;
  struct stat Status {};
};

TFileState StateOf(const std::string& path) {
  TFileState state;
  std::ifstream in(path, std::ios::binary);
  state.Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  EXPECT_EQ(stat(path.c_str(), &state.Status), 0) << path << ": " << std::strerror(errno);
  return state;
}

void ExpectSame(const TFileState& before, const TFileState& after) {
  EXPECT_TRUE(after.Bytes == before.Bytes) << "the bytes changed";
  EXPECT_EQ(after.Status.st_size, before.Status.st_size);
  EXPECT_EQ(after.Status.st_mtim.tv_sec, before.Status.st_mtim.tv_sec);
  EXPECT_EQ(after.Status.st_mtim.tv_nsec, before.Status.st_mtim.tv_nsec);
  EXPECT_EQ(after.Status.st_ctim.tv_sec, before.Status.st_ctim.tv_sec);
  EXPECT_EQ(after.Status.st_ctim.tv_nsec, before.Status.st_ctim.tv_nsec);
  EXPECT_EQ(after.Status.st_ino, before.Status.st_ino) << "the file was replaced";
  EXPECT_EQ(after.Status.st_mode, before.Status.st_mode);
}

// A file with every kind of line, its modification time set well in the past
// so that any write would show.
class UnchangedFileTest : public ::testing::Test {
 protected:
  UnchangedFileTest()
      : File(
            "\xEF\xBB\xBF; comment\r\nAuthor=me\r\nAuthor=again\r\nUnknown=1\r\nno key\r\n"
            "\xC0\x80\xF0\x9F\x98\x80=x\r\nunfinished") {
    const timespec times[2] = {{1000000000, 123}, {1000000000, 456789}};
    EXPECT_EQ(utimensat(AT_FDCWD, File.Path().c_str(), times, 0), 0) << std::strerror(errno);
  }
  TTempFile File;
};

TEST_F(UnchangedFileTest, CheckRunLeavesBytesSizeAndTimesAlone) {
  const TFileState before = StateOf(File.Path());
  TFakeMainView main(File.Path());
  TCheckRun run;
  run.FormCreate(main);
  ASSERT_EQ(run.SourceLines().size(), 6u) << "the check read the file";
  ExpectSame(before, StateOf(File.Path()));
}

#ifdef KESTRINE_LINT_PROGRAM
TEST_F(UnchangedFileTest, LintLeavesBytesSizeAndTimesAlone) {
  const TFileState before = StateOf(File.Path());
  for (const char* format : {"text", "panes", "json"}) {
    const auto run = testing::RunProgram({KESTRINE_LINT_PROGRAM, "--format", format, File.Path()});
    ASSERT_EQ(run.ExitStatus, 1) << format << ": " << run.Err;
  }
  ExpectSame(before, StateOf(File.Path()));
}
#endif

}  // namespace
}  // namespace kestrine
