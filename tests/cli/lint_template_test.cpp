// --format=template: the lines a file lacks, ready to be appended to it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "built_in_names.h"
#include "lint_fixtures.h"
#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

// Reads the bytes unchanged, line ends included. A file that cannot be opened gives an empty
// string, not an error.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

const std::string kExamples = KESTRINE_EXAMPLES_DIR;

TEST(LintTemplate, AppendedToTheFaultyExampleItLeavesNoKeyMissing) {
  const std::string faulty = Contents(kExamples + "/messages.faulty");
  const TTempFile file(faulty, "messages.faulty");
  const TLintResult made =
      RunLint({"--format=template", "--texts-from", kExamples + "/messages.eng", file.Path()});
  EXPECT_EQ(made.Status, 1);  // the faulty file still fails
  EXPECT_EQ(made.Err, "");
  // Written to standard output only: the checked file is as it was.
  EXPECT_EQ(Contents(file.Path()), faulty);

  const TTempFile completed(faulty + made.Out, "messages.faulty");
  // Appending brings in the missing keys but leaves the file's other faults, so only missing keys
  // may decide the status here.
  const TLintResult after = RunLint({"--fail-on=missing", completed.Path()});
  EXPECT_EQ(after.Status, 0) << after.Out;
  EXPECT_NE(after.Out.find(", 0 missing, "), std::string::npos) << after.Out;
  // The added CR LF ends must agree with those already in the file, or the run would note them.
  EXPECT_EQ(after.Out.find(": note: mixed line ends"), std::string::npos) << after.Out;
}

TEST(LintTemplate, ListsMissingKeysInKeyListOrderWithTheReferenceTextsInCrLfLines) {
  const TTempFile reference(
      "Launch_Size=Size: %d bytes\r\nAuthor=Team\r\nSM_Firmware=Ｆｗ 日本\r\n", "messages.eng");
  // Every name but three, the last line ended by CR LF.
  std::string text = CompleteLanguageFile();
  for (const std::string name : {"Author=text\r\n", "SM_Firmware=text\r\n", "Target=text\r\n"}) {
    text.erase(text.find(name), name.size());
  }
  const TLintResult result =
      RunLint({"--format=template", "--texts-from=" + reference.Path(), "-"}, text);
  // Target is absent from the reference, so its line has no text. Launch_Size has a text there but
  // is still in the file, so it is not offered.
  EXPECT_EQ(result.Out, "Author=Team\r\nTarget=\r\nSM_Firmware=Ｆｗ 日本\r\n");
  EXPECT_EQ(result.Status, 1);
}

TEST(LintTemplate, WithoutReferenceTextsEachKeyHasNothingAfterItsEquals) {
  const TLintResult result = RunLint({"--format=template", "-"}, "");
  std::string expected;
  // An empty file has no unfinished line to end, so the output starts with a key and not with CR
  // LF.
  for (const std::string& name : BuiltInReferenceNames()) expected += name + "=\r\n";
  EXPECT_EQ(result.Out, expected);
}

TEST(LintTemplate, EndsAnUnfinishedLastLineFirstAndNeverOffersAKeyTheFileThenHas) {
  // Works on a copy and cuts the first match. A line that is not there makes erase throw, since
  // find gives npos.
  const auto without = [](std::string text, const std::string& line) {
    return text.erase(text.find(line), line.size());
  };
  // In the last row Author and Target are cut and "Target=x" is left open. The first CR LF ends
  // that line, which then gives Target, so only "Author=" follows. A complete file with an open
  // last line gets nothing, not even the CR LF.
  const struct {
    const char* Name;
    std::string File;
    std::string Template;
  } rows[] = {
      {"UnfinishedLastLine", CompleteLanguageFile() + "; no line end", ""},
      {"UnfinishedLineBeforeAMissingKey",
       CompleteLanguageFile().substr(std::string("Author=text\r\n").size()) + "Note=x",
       "\r\nAuthor=\r\n"},
      {"Complete", CompleteLanguageFile(), ""},
      // Ended by the template's first CR LF, the last line gives its key.
      {"UnfinishedLineGivesTheOnlyMissingKey",
       without(CompleteLanguageFile(), "Author=text\r\n") + "Author=x", "\r\n"},
      {"UnfinishedLineGivesOneOfTwoMissingKeys",
       without(without(CompleteLanguageFile(), "Author=text\r\n"), "Target=text\r\n") + "Target=x",
       "\r\nAuthor=\r\n"},
  };
  for (const auto& row : rows) {
    const TLintResult result = RunLint({"--format=template", "-"}, row.File);
    EXPECT_EQ(result.Out, row.Template) << row.Name;
    const TLintResult after = RunLint({"--quiet", "-"}, row.File + result.Out);
    // --quiet leaves out the summary, whose counts would hold the words "missing" and "duplicate"
    // even at 0.
    EXPECT_EQ(after.Out.find("missing"), std::string::npos) << row.Name << after.Out;
    EXPECT_EQ(after.Out.find("duplicate"), std::string::npos) << row.Name << after.Out;
  }
}

// Standard input named twice counts as two files.
TEST(LintTemplate, TakesOneFileOnly) {
  const TLintResult result = RunLint({"--format=template", "-", "-"});
  EXPECT_EQ(result.Status, 2);
  EXPECT_EQ(result.Err, "kestrine-lint: --format=template takes one FILE only, not 2.\n");
}

}  // namespace
}  // namespace kestrine::testing
