// Reports of any length: what waits for its turn goes to a private temporary
// file and leaves nothing behind, and output that cannot be written, or a
// temporary file that cannot be made, fails the run instead of passing a
// report cut short for a whole one.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "io/output_buffer.h"
#include "io/stream_sink.h"
#include "lint_process.h"
#include "report/json_report.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

// Lists a folder's names in readdir's order, leaving out "." and "..". A folder that cannot be
// opened gives an empty list too, so a caller that expects an empty one must first know that it
// exists.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

// Enough ignored and repeated lines that every waiting pane outgrows memory.
std::string LongFile() {
  // Each round adds 7 + 9 = 16 bytes, so the text is 9 + 80000 * 16 = 1280009 bytes, more than the
  // 1 MiB (1048576) that a listing's output is compared with. It gives 80000 ignored lines and
  // 80000 repeats of Author.
  std::string text = "Author=a\r";
  for (int i = 0; i < 80000; ++i) text += "Nope=1\rAuthor=b\r";
  return text;
}

// Name becomes the end of the test's name, which GoogleTest wants unique and made of letters,
// digits or underscores.
struct TFormatCase {
  const char* Name;
  const char* Format;
  bool ListsLines;  // output longer than the input, else one line
};

class LintOutputFormatTest : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(LintOutputFormatTest, SpillsOnlyToTmpdirAndLeavesNothing) {
  const TTempFile file(LongFile());
  // Used for its folder only. That folder also holds this empty file, so the run gets a subfolder
  // of its own, whose listing starts empty.
  const TTempFile tmpdir("");
  const std::string tmp = tmpdir.Folder() + "/tmp";
  // ASSERT, because Entries gives an empty list for a folder that is not there, and the check for
  // leftovers below would then prove nothing.
  ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
  const TLintResult result = RunLint({GetParam().Format, file.Path()}, {}, TLintOutput::Pipe, tmp);
  EXPECT_EQ(result.Status, 1);
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(result.Out.size() > (std::size_t{1} << 20), GetParam().ListsLines);
  EXPECT_EQ(Entries(tmp), std::vector<std::string>{});
  EXPECT_EQ(Entries(file.Folder()), std::vector<std::string>{"messages.test"});
  rmdir(tmp.c_str());
}

TEST_P(LintOutputFormatTest, AFullDiskEndsWithStatus2) {
  const TTempFile file(LongFile());
  for (const std::string& path : {file.Path(), std::string("-")}) {
    const TLintResult result =
        RunLint({GetParam().Format, path}, path == "-" ? LongFile() : "", TLintOutput::FullDisk);
    EXPECT_EQ(result.Status, 2) << path;
    EXPECT_EQ(result.Err,
              "kestrine-lint: Cannot write the standard output. No space left on device.\n")
        << path;
  }
}

TEST_P(LintOutputFormatTest, TheFileSizeLimitEndsWithStatus2) {
  const TTempFile file(LongFile());
  const TLintResult result = RunLint({GetParam().Format, file.Path()}, "", TLintOutput::SizeLimit);
  if (!GetParam().ListsLines) {  // a summary fits
    // Status 1 comes from the file's findings, not from the output.
    EXPECT_EQ(result.Status, 1);
    return;
  }
  EXPECT_EQ(result.Status, 2);
  EXPECT_EQ(result.Err, "kestrine-lint: Cannot write the standard output. File too large.\n");
}

// Writing to a pipe without a reader raises SIGPIPE, which by default ends a process without a
// word. Expecting a status and a message means that the program must outlive the failed write, for
// the short summary too.
TEST_P(LintOutputFormatTest, AReaderThatHasGoneEndsWithStatus2AndTheReason) {
  const TTempFile file(LongFile());
  const TLintResult result = RunLint({GetParam().Format, file.Path()}, "", TLintOutput::ClosedPipe);
  EXPECT_EQ(result.Status, 2);
  EXPECT_EQ(result.Err, "kestrine-lint: Cannot write the standard output. Broken pipe.\n");
}

INSTANTIATE_TEST_SUITE_P(Formats, LintOutputFormatTest,
                         ::testing::Values(TFormatCase{"Text", "--format=text", true},
                                           TFormatCase{"Json", "--format=json", true},
                                           TFormatCase{"Panes", "--format=panes", true},
                                           TFormatCase{"Github", "--format=github", true},
                                           TFormatCase{"Sarif", "--format=sarif", true},
                                           TFormatCase{"Summary", "--format=summary", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The long file makes both formats need a temporary file, and the folder "absent" is never
// created, so making one there fails.
TEST(LintStreaming, NoPlaceForTheTemporaryFileFailsTheRun) {
  const TTempFile file(LongFile());
  const std::string absent = file.Folder() + "/absent";
  for (const char* format : {"--format=json", "--format=panes"}) {
    const TLintResult result = RunLint({format, file.Path()}, {}, TLintOutput::Pipe, absent);
    EXPECT_EQ(result.Status, 2) << format;
    EXPECT_EQ(result.Err, "kestrine-lint: Cannot create a temporary file in \"" + absent +
                              "\". No such file or directory.\n")
        << format;
  }
  // The JSON that was written is no whole document.
  const TLintResult json = RunLint({"--format=json", file.Path()}, {}, TLintOutput::Pipe, absent);
  // With false as its last argument, parse returns a discarded value for bad JSON instead of
  // throwing.
  EXPECT_TRUE(nlohmann::json::parse(json.Out, nullptr, false).is_discarded());
}

// Drives the report directly, without a process. FileNotRead closes a file's entry whether
// findings came before it ("first") or not ("second"), and EndRun then closes the document.
TEST(LintStreaming, AFileThatFailsMidwayStillLeavesAWholeDocument) {
  std::ostringstream text;
  TStreamSink sink(text);
  TOutputBuffer out(sink);
  const TReferenceList reference = BuiltInReferenceList();
  const TReportSettings settings(reference);
  TJsonReport report(out, settings);
  report.StartRun();
  report.StartFile(TLintInput{"first"});
  TFindingView unknown(TFindingId::UnknownKey, 1);
  unknown.Args.Key = TQuoted{"Nope"};
  report.OnFinding(unknown);
  report.FileNotRead(TLintInput{"first"}, "a failed read");
  report.StartFile(TLintInput{"second"});
  report.FileNotRead(TLintInput{"second"}, "could not be opened");
  report.EndRun(2);
  // What the buffer still holds must reach the stream before text.str() is read.
  out.Drain();

  const auto document = nlohmann::json::parse(text.str(), nullptr, false);
  ASSERT_FALSE(document.is_discarded()) << text.str();
  ASSERT_EQ(document.at("files").size(), 2u);
  const auto& entry = document.at("files").at(0);
  EXPECT_EQ(entry.at("path"), "first");
  EXPECT_EQ(entry.at("findings").size(), 1u);
  // The finding given before the failure is kept, but there are no totals: the summary is null,
  // while the missing pane is there as an empty array.
  EXPECT_TRUE(entry.at("summary").is_null());
  EXPECT_EQ(entry.at("panes").at("missing"), nlohmann::json::array());
  EXPECT_EQ(entry.at("error"), "a failed read");
  EXPECT_EQ(document.at("files").at(1).at("error"), "could not be opened");
}

}  // namespace
}  // namespace kestrine::testing
