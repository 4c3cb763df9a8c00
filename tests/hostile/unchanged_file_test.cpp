// A check only reads: the file's bytes, size and times are the same after it.
#include <gtest/gtest.h>

#include <string>

#include "check_run.h"
#include "fake_main_view.h"
#include "file_state.h"
#include "hostile_support.h"
#include "temp_file.h"

namespace kestrine {
namespace {

using testing::ExpectSameFile;
using testing::StateOf;
using testing::TFakeMainView;
using testing::TFileState;
using testing::TTempFile;

// A file with every kind of line, its times set well in the past.
class UnchangedFileTest : public ::testing::Test {
 protected:
  UnchangedFileTest()
      : File(
            "\xEF\xBB\xBF; comment\r\nAuthor=me\r\nAuthor=again\r\nUnknown=1\r\nno key\r\n"
            "\xC0\x80\xF0\x9F\x98\x80=x\r\nunfinished") {
    testing::SetOldTimes(File.Path());
  }
  TTempFile File;
};

TEST_F(UnchangedFileTest, CheckRunLeavesBytesSizeAndTimesAlone) {
  const TFileState before = StateOf(File.Path());
  TFakeMainView main(File.Path());
  TCheckRun run;
  run.FormCreate(main);
  ASSERT_EQ(run.SourceLines().size(), 6u) << "the check read the file";
  ExpectSameFile(before, StateOf(File.Path()));
}

#ifdef KESTRINE_LINT_PROGRAM
TEST_F(UnchangedFileTest, LintLeavesBytesSizeAndTimesAlone) {
  const TFileState before = StateOf(File.Path());
  for (const char* format : {"text", "panes", "json"}) {
    const auto run = testing::RunProgram({KESTRINE_LINT_PROGRAM, "--format", format, File.Path()});
    ASSERT_EQ(run.ExitStatus, 1) << format << ": " << run.Err;
  }
  ExpectSameFile(before, StateOf(File.Path()));
}
#endif

}  // namespace
}  // namespace kestrine
