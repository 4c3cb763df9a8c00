// The real window, its dialog answered with a typed path, on files that must
// neither hang it nor be changed by it.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "file_state.h"
#include "temp_file.h"
#include "window_harness.h"

namespace kestrine::testing {
namespace {

// Sets a byte order mark, a comment, a repeated key, an unknown key and malformed UTF-8 before the
// check, and compares the file's state before and after it.
TEST(WindowHostile, CheckLeavesBytesSizeAndTimesAlone) {
  const TTempFile file(
      "\xEF\xBB\xBF; comment\r\nAuthor=me\r\nAuthor=again\r\nUnknown=1\r\n"
      "\xC0\x80\xF0\x9F\x98\x80=x\r\nunfinished");
  SetOldTimes(file.Path());
  const TFileState before = StateOf(file.Path());
  const TWindowRun run = OpenWindow({TDialogAnswer::Type, file.Path()});
  ASSERT_TRUE(run.ErrorBoxes.empty()) << run.ErrorBoxes[0].Text.toStdString();
  // Six pieces of text but five lines: "unfinished" has no line break after it, so it does not
  // count.
  ASSERT_EQ(run.Run->SourceLines().size(), 5u) << "the window read the file";
  ExpectSameFile(before, StateOf(file.Path()));
}

class WindowEndlessSourceTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowEndlessSourceTest, OpensWithNoLinesAndNoErrorBox) {
  // Only the folder is wanted here; a pipe made in it goes when the object removes the folder.
  const TTempFile folder("");
  std::string path = GetParam();
  if (path == "fifo") {
    path = folder.Folder() + "/messages.fifo";
    // Nothing ever opens this pipe for writing, so a plain blocking open for reading would wait
    // for good.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
  }
  const TWindowRun run = OpenWindow({TDialogAnswer::Type, path});
  EXPECT_TRUE(run.ErrorBoxes.empty());
  ASSERT_TRUE(run.Run);
  EXPECT_TRUE(run.Run->SourceLines().empty());
  const TPaneTexts panes = PaneTexts(*run.Main);
  EXPECT_EQ(panes.Source, "");
  EXPECT_EQ(panes.Conform, "");
}

INSTANTIATE_TEST_SUITE_P(Paths, WindowEndlessSourceTest,
                         ::testing::Values("fifo", "/dev/zero", "/dev/urandom"),
                         [](const auto& info) {
                           const std::string path = info.param;
                           // Test names may hold only letters, digits and underscores, so
                           // "/dev/zero" becomes "zero".
                           return path == "fifo" ? path : path.substr(5);
                         });

}  // namespace
}  // namespace kestrine::testing
