// The text format: diagnostics in file order, missing keys, the summary, and
// how several files, standard input, --quiet, --fail-on and colour behave.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "io/stream_sink.h"
#include "lint/lint_program.h"
#include "lint_fixtures.h"
#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

// Every name once but Target; then an unknown key and a repeat of Author.
std::string FileWithOneOfEachFinding() {
  std::string text = CompleteLanguageFile();
  const auto target = text.find("Target=text\r\n");
  text.erase(target, std::string("Target=text\r\n").size());
  return text + "Nope=1\r\nAuthor=again\r\n";
}

TEST(LintText, ReportsFindingsInFileOrderThenMissingKeysThenTheSummary) {
  const TTempFile file(FileWithOneOfEachFinding());
  const std::string& path = file.Path();
  const TLintResult result = RunLint({path});
  EXPECT_EQ(result.Out,
            path + ":373: ignored: key 'Nope' is not in the key list\n" +  //
                path + ":374: duplicate: key 'Author' again, first given on line 1\n" + path +
                ": missing: key 'Target'\n" +  //
                path +
                ": 374 lines: 372 conformed, 1 missing, 1 ignored, 1 duplicate; 372 of 373 keys "
                "of key list 2.00 beta.10\n");
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(result.Status, 1);
}

// The words of a repeated key are made once per key, never per line number
// alone: the same line of another file gives another key.
TEST(LintText, EachFileNamesItsOwnRepeatedKeys) {
  TTempFile first("Target=a\rTarget=b\r");
  TTempFile second("Author=a\rAuthor=b\r");
  for (const char* format : {"--format=text", "--format=json"}) {
    SCOPED_TRACE(format);
    const std::string out = RunLint({format, first.Path(), second.Path()}).Out;
    EXPECT_NE(out.find("key 'Target' again, first given on line 1"), std::string::npos) << out;
    EXPECT_NE(out.find("key 'Author' again, first given on line 1"), std::string::npos) << out;
  }
}

TEST(LintText, ACompleteFileHasOnlyItsSummaryAndPasses) {
  const TTempFile file(CompleteLanguageFile());
  const TLintResult result = RunLint({file.Path()});
  EXPECT_EQ(result.Out, file.Path() +
                            ": 373 lines: 373 conformed, 0 missing, 0 ignored, 0 duplicate; "
                            "373 of 373 keys of key list 2.00 beta.10\n");
  EXPECT_EQ(result.Status, 0);
}

TEST(LintText, NotesNeverFailAFile) {
  // A tab, a character Shift-JIS lacks and an unfinished last line: all notes.
  const TTempFile file(CompleteLanguageFile() + "; a\tcomment caf\xC3\xA9\r\nunfinished");
  const TLintResult result = RunLint({file.Path()});
  EXPECT_NE(result.Out.find(":374: note: tab at column 4"), std::string::npos) << result.Out;
  EXPECT_NE(result.Out.find(":375: note: the last 10 bytes are not read"), std::string::npos);
  EXPECT_EQ(result.Status, 0);
}

TEST(LintText, ShowsControlCharactersAsSymbolsNotAsTerminalCommands) {
  // C0 9B is an overlong escape character: the key holds ESC [31m.
  const TTempFile file("A\xC0\x9B[31mB=1\r");
  const TLintResult result = RunLint({"--no-color", file.Path()});
  EXPECT_EQ(result.Out.find('\x1b'), std::string::npos) << result.Out;
  EXPECT_NE(result.Out.find(":1: ignored: key 'A\u241B[31mB' is not in the key list"),
            std::string::npos)
      << result.Out;
  EXPECT_EQ(result.Status, 1);
}

// The key ends at the first "=" of the line as narrow text has it, which is
// Windows' code page 932: a look-alike of "=" becomes "?" there, never "=",
// and a line whose characters all stay as they are has a key only where its
// bytes hold "=".
TEST(LintText, FindsTheKeyWhereNarrowTextHasItsFirstEquals) {
  const TTempFile file(
      "CS_Cancel\xE2\x81\xBCx\r\n"           // U+207C, superscript "=", becomes "?"
      "\xE6\x97\xA5\xE6\x9C\xAC Target\r\n"  // Japanese, no "="
      ";\xE6\x97\xA5=x\r\n"                  // a comment
      "Target\xC0\xBDy\r\n");                // an overlong "="
  const TLintResult result = RunLint({"--no-color", file.Path()});
  EXPECT_NE(result.Out.find(":1: note: '\u207C' (U+207C) at column 10 is not in Shift-JIS: the "
                            "window shows '?'"),
            std::string::npos)
      << result.Out;
  EXPECT_NE(result.Out.find("missing: key 'CS_Cancel'"), std::string::npos) << result.Out;
  EXPECT_EQ(result.Out.find(":1: ignored"), std::string::npos) << result.Out;
  EXPECT_EQ(result.Out.find(":2: ignored"), std::string::npos) << result.Out;
  EXPECT_EQ(result.Out.find(":3: ignored"), std::string::npos) << result.Out;
  EXPECT_EQ(result.Out.find("missing: key 'Target'"), std::string::npos) << result.Out;
  EXPECT_NE(result.Out.find("4 lines: 1 conformed"), std::string::npos) << result.Out;
}

TEST(LintText, ChecksEveryFileAndReportsTheOneThatCannotBeRead) {
  const TTempFile good(CompleteLanguageFile());
  const TTempFile bad("Nope=1\r");
  const std::string absent = good.Folder() + "/absent";
  const TLintResult result = RunLint({good.Path(), absent, bad.Path()});
  EXPECT_NE(result.Out.find(good.Path() + ": 373 lines: 373 conformed"), std::string::npos);
  EXPECT_NE(result.Out.find(bad.Path() + ":1: ignored: key 'Nope'"), std::string::npos);
  EXPECT_LT(result.Out.find(good.Path() + ":"), result.Out.find(bad.Path() + ":"));
  EXPECT_EQ(result.Err,
            "kestrine-lint: Cannot open file \"" + absent + "\". No such file or directory.\n");
  EXPECT_EQ(result.Status, 2);
}

TEST(LintText, AFolderCannotBeRead) {
  const TTempFile file("");
  const TLintResult result = RunLint({file.Folder()});
  EXPECT_EQ(result.Err,
            "kestrine-lint: Cannot open file \"" + file.Folder() + "\". Is a directory.\n");
  EXPECT_EQ(result.Status, 2);
}

TEST(LintText, ReadsStandardInputToItsEnd) {
  // Far more than a pipe holds at once, and no size to ask of a pipe.
  std::string comments;
  for (int i = 0; i < 20000; ++i) comments += "; a comment of some length\r\n";
  const TLintResult result = RunLint({"-"}, comments + CompleteLanguageFile());
  EXPECT_EQ(result.Out,
            "<stdin>: 20373 lines: 373 conformed, 0 missing, 0 ignored, 0 duplicate; "
            "373 of 373 keys of key list 2.00 beta.10\n");
  EXPECT_EQ(result.Status, 0);
}

TEST(LintText, QuietPrintsOnlyWhatFails) {
  const TTempFile file(FileWithOneOfEachFinding() + "a\tb\r\n");
  const std::string& path = file.Path();
  EXPECT_EQ(RunLint({"--quiet", path}).Out,
            path + ":373: ignored: key 'Nope' is not in the key list\n" + path +
                ":374: duplicate: key 'Author' again, first given on line 1\n" + path +
                ": missing: key 'Target'\n");
  const TLintResult onlyMissing = RunLint({"-q", "--fail-on=missing", path});
  EXPECT_EQ(onlyMissing.Out, path + ": missing: key 'Target'\n");
  EXPECT_EQ(onlyMissing.Status, 1);
}

struct TFailOnCase {
  const char* Name;
  const char* FailOn;
  int Status;
};

class LintFailOnTest : public ::testing::TestWithParam<TFailOnCase> {};

TEST_P(LintFailOnTest, ChoosesTheKindsThatFail) {
  // Target is missing and Nope ignored; no key is given twice.
  std::string text = CompleteLanguageFile();
  text.erase(text.find("Target=text\r\n"), std::string("Target=text\r\n").size());
  const TTempFile file(text + "Nope=1\r\n");
  const TLintResult result = RunLint({std::string("--fail-on=") + GetParam().FailOn, file.Path()});
  EXPECT_EQ(result.Status, GetParam().Status);
  // Choosing what fails hides nothing.
  EXPECT_NE(result.Out.find(": missing: key 'Target'"), std::string::npos);
  EXPECT_NE(result.Out.find(":373: ignored: key 'Nope'"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LintFailOnTest,
    ::testing::Values(TFailOnCase{"Duplicate", "duplicate", 0},
                      TFailOnCase{"Missing", "missing", 1}, TFailOnCase{"Ignored", "ignored", 1},
                      TFailOnCase{"IgnoredOrDuplicate", "ignored,duplicate", 1},
                      TFailOnCase{"AllThree", "missing,ignored,duplicate", 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LintText, ColoursOnlyATerminal) {
  const TTempFile file("Nope=1\r");
  EXPECT_EQ(RunLint({file.Path()}).Out.find('\x1b'), std::string::npos);
  const TLintResult onTerminal = RunLint({file.Path()}, {}, TLintOutput::Terminal);
  EXPECT_NE(onTerminal.Out.find("\x1b[1;35mignored:\x1b[0m"), std::string::npos) << onTerminal.Out;
  EXPECT_NE(onTerminal.Out.find("\x1b[1;31mmissing:\x1b[0m"), std::string::npos);
  const TLintResult plain = RunLint({"--no-color", file.Path()}, {}, TLintOutput::Terminal);
  EXPECT_EQ(plain.Out.find('\x1b'), std::string::npos);
  EXPECT_NE(plain.Out.find(":1: ignored: key 'Nope'"), std::string::npos);
}

TEST(LintText, OutputThatCannotBeWrittenIsAnError) {
  const TTempFile file(CompleteLanguageFile());
  TLintSettings settings;
  settings.Files = {file.Path()};
  struct TUnwritableSink : TOutputSink {
    bool Write(std::string_view) override { return false; }  // every write fails
  } unwritable;
  TOutputBuffer out(unwritable);
  std::ostringstream err;
  TStreamSink errSink(err);
  EXPECT_EQ(kestrine::RunLint(settings, false, out, errSink), 2);
  EXPECT_EQ(err.str(), "kestrine-lint: Cannot write the standard output.\n");
}

}  // namespace
}  // namespace kestrine::testing
