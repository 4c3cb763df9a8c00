// The command line: help, version, and arguments that are wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lint_fixtures.h"
#include "lint_process.h"
#include "report/output_formats.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

TEST(LintOptions, HelpNamesTheFormatsAndTheExitStatuses) {
  const TLintResult result = RunLint({"--help"});
  EXPECT_EQ(result.Status, 0);
  // FILE may be left to the project file.
  EXPECT_NE(result.Out.find("Usage: kestrine-lint [OPTIONS] [FILE...]"), std::string::npos);
  EXPECT_NE(result.Out.find("--format"), std::string::npos);
  EXPECT_NE(result.Out.find("Exit status: 0"), std::string::npos);
  EXPECT_EQ(result.Err, "");
}

// The expected text is taken from OutputFormats, so a row added there is checked without touching
// this test. Each entry is cut out of the help by its indentation and its line breaks are undone
// before it is compared.
TEST(LintOptions, HelpTellsEachFormatAsItsRowDoes) {
  const TLintResult help = RunLint({"--help"});
  ASSERT_EQ(help.Status, 0);
  for (const TOutputFormatRow& row : OutputFormats) {
    // "  NAME  text", the text going on over the lines indented further.
    const std::string head = "\n  " + std::string(row.Name) + " ";
    // The line break and two spaces in head tie the name to the start of an entry, and the space
    // after it keeps a name from matching a longer one that begins alike.
    const std::size_t at = help.Out.find(head);
    ASSERT_NE(at, std::string::npos) << row.Name;
    // The match begins at the line break before the entry, so the search for the end of its first
    // line starts one character later.
    std::size_t end = help.Out.find('\n', at + 1);
    // A line indented by three spaces or more belongs to the entry; the next entry has two spaces
    // and then a letter, which ends the loop. Near the end of the text compare() sees fewer than
    // four characters and finds them unequal.
    while (end != std::string::npos && help.Out.compare(end, 4, "\n   ") == 0) {
      end = help.Out.find('\n', end + 1);
    }
    // When the last entry runs to the end of the text, end is npos and the length is far too
    // large; substr() cuts it to what is there.
    const std::string entry = help.Out.substr(at + head.size(), end - at - head.size());
    // The spaces that pad the name to its column go first, since Unwrapped drops only those after
    // a line break.
    EXPECT_EQ(Unwrapped(entry.substr(entry.find_first_not_of(' '))), row.Help);
  }
}

TEST(LintOptions, VersionCarriesTheProgramTitle) {
  const TLintResult result = RunLint({"--version"});
  EXPECT_EQ(result.Status, 0);
  // rfind() from position 0 can match at the very start only, so this asks whether the output
  // begins with the text.
  EXPECT_EQ(result.Out.rfind("kestrine-lint ", 0), 0u);
  EXPECT_NE(result.Out.find("(Check for Kestrine Version 2.00 beta.10)\n"), std::string::npos);
}

// What was asked for and cannot be written is no success.
TEST(LintOptions, HelpAndVersionThatCannotBeWrittenEndWithStatus2) {
  for (const char* request : {"--help", "--version"}) {
    // Each write to /dev/full fails with ENOSPC, the system's text for which ends the message
    // below. Status 2 keeps a script from taking the lost output for a success.
    const TLintResult result = RunLint({request}, {}, TLintOutput::FullDisk);
    EXPECT_EQ(result.Status, 2) << request;
    EXPECT_EQ(result.Err,
              "kestrine-lint: Cannot write the standard output. No space left on device.\n")
        << request;
  }
}

// One row of the table below. Name becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores. ErrorStart is compared with the beginning of the error
// output, so a row may stop before the part it leaves open.
struct TWrongCase {
  const char* Name;
  std::vector<std::string> Args;
  const char* ErrorStart;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TWrongCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const TWrongCase& c, std::ostream* out) {
  *out << c.Name;
}

class LintWrongArgumentsTest : public ::testing::TestWithParam<TWrongCase> {};

TEST_P(LintWrongArgumentsTest, EndWithStatus2AndSayWhy) {
  // The input serves the rows that name "-". The empty standard output expected below shows that
  // no report was begun before the arguments were refused.
  const TLintResult result = RunLint(GetParam().Args, "Author=1\r");
  EXPECT_EQ(result.Status, 2);
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(result.Err.rfind(GetParam().ErrorStart, 0), 0u) << result.Err;
}

// A row whose text ends in a line break fixes the whole first line of the message.
// PanesWithTwoFiles also gives "-" twice but expects the message about panes, so that check has to
// win over the one for repeated standard input; StandardInputTwice uses summary to reach the
// latter.
INSTANTIATE_TEST_SUITE_P(
    Rows, LintWrongArgumentsTest,
    ::testing::Values(
        TWrongCase{"NoFile", {}, "kestrine-lint: FILE is required"},
        TWrongCase{"UnknownOption", {"--bogus", "-"}, "kestrine-lint: unknown option \"--bogus\""},
        TWrongCase{"FileThatLooksLikeAnOption",
                   {"-messages.eng"},
                   "kestrine-lint: unknown option \"-messages.eng\"; a FILE whose name begins with "
                   "\"-\" is given after \"--\" (-- -messages.eng) or as ./-messages.eng.\n"},
        TWrongCase{"StandardInputTwice",
                   {"--format=summary", "-", "-"},
                   "kestrine-lint: FILE \"-\" (standard input) can be given once only.\n"},
        TWrongCase{"UnknownFormat", {"--format=xml", "-"}, "kestrine-lint: --format: xml not in"},
        TWrongCase{"UnknownFailOnKind",
                   {"--fail-on=missing,notes", "-"},
                   "kestrine-lint: --fail-on: notes not in"},
        TWrongCase{"PanesWithTwoFiles",
                   {"--format=panes", "-", "-"},
                   "kestrine-lint: --format=panes takes one FILE only, not 2.\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LintOptions, FailOnTakesOneValueAndLeavesTheFilesAfterIt) {
  // As a hook passes them: the files right after the option.
  const TTempFile complete(CompleteLanguageFile());
  const TTempFile repeat(CompleteLanguageFile() + "Author=again\r\n");
  // The first row names kinds that neither file has, so the duplicate does not count and the
  // status is 0. The second gives the value as a separate argument, the third gives the option
  // twice; in both, duplicate is in force and the status is 1.
  const struct {
    std::vector<std::string> Args;
    int Status;
  } rows[] = {
      {{"--fail-on=missing,ignored", complete.Path(), repeat.Path()}, 0},
      {{"--fail-on", "missing,duplicate", complete.Path(), repeat.Path()}, 1},
      {{"--fail-on=missing", "--fail-on=duplicate", repeat.Path(), complete.Path()}, 1},
  };
  for (const auto& row : rows) {
    const TLintResult result = RunLint(row.Args);
    EXPECT_EQ(result.Status, row.Status) << row.Args[0];
    EXPECT_EQ(result.Err, "") << row.Args[0];
    // Both files must have been checked: a path taken as a further value of --fail-on would be
    // absent here.
    EXPECT_NE(result.Out.find(complete.Path() + ": 373 lines"), std::string::npos) << result.Out;
    EXPECT_NE(result.Out.find(repeat.Path() + ": 374 lines"), std::string::npos) << result.Out;
  }
}

TEST(LintOptions, AFileWhoseNameBeginsWithADashIsCheckedAfterTheEndOfOptions) {
  const TTempFile file(CompleteLanguageFile(), "-messages.eng");
  // With a null buffer getcwd() allocates the result, which is why it is freed below.
  char* const here = getcwd(nullptr, 0);
  // The program inherits the working folder of this process. It has to run inside the file's
  // folder, because a path with the folder in front would no longer begin with a dash.
  ASSERT_EQ(chdir(file.Folder().c_str()), 0);
  const TLintResult result = RunLint({"--format=summary", "--", "-messages.eng"});
  // The old folder is restored before the results are judged, so that a failed expectation does
  // not leave later tests in the temporary one.
  ASSERT_EQ(chdir(here), 0);
  std::free(here);
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Out.rfind("-messages.eng: 373 lines", 0), 0u) << result.Out;
}

// A line break in a file name would start a line of its own, which a CI runner
// reads as a command.
TEST(LintOptions, ErrorsShowControlCharactersOfPathsAsSymbols) {
  const TLintResult missing = RunLint({"gone\n::error::x"});
  EXPECT_EQ(
      missing.Err,
      "kestrine-lint: Cannot open file \"gone\u240A::error::x\". No such file or directory.\n");
  // The leading dash sends this name through the message for unknown options instead of the one
  // for files, and that message has to replace the control character too.
  const TLintResult option = RunLint({"-gone\r::error::x"});
  EXPECT_EQ(option.Err.find('\r'), std::string::npos) << option.Err;
  EXPECT_NE(option.Err.find("\"-gone\u240D::error::x\""), std::string::npos) << option.Err;
}

}  // namespace
}  // namespace kestrine::testing
