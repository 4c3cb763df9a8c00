// --format=github: workflow commands, escaped as the runner reads them back.
#include <gtest/gtest.h>

#include <string>

#include "lint_fixtures.h"
#include "lint_process.h"
#include "report/github_report.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

// The percent sign is escaped in both forms, so a text that already holds "%0A" comes out as
// "%250A" and is not read back as a line feed. Only a property also escapes ":" and ",", which
// separate the parts of a command.
TEST(LintGithub, EscapesDataAndPropertiesAsTheRunnerRequires) {
  const struct {
    const char* Text;
    const char* Data;
    const char* Property;
  } rows[] = {
      {"plain text", "plain text", "plain text"},
      {"100%", "100%25", "100%25"},
      {"%0A stays text", "%250A stays text", "%250A stays text"},
      {"a\rb\nc\r\n", "a%0Db%0Ac%0D%0A", "a%0Db%0Ac%0D%0A"},
      {"C:\\x,y", "C:\\x,y", "C%3A\\x%2Cy"},
      {"::error::", "::error::", "%3A%3Aerror%3A%3A"},
  };
  for (const auto& row : rows) {
    std::string data, property;
    AppendCommandData(data, row.Text);
    AppendCommandProperty(property, row.Text);
    EXPECT_EQ(data, row.Data) << row.Text;
    EXPECT_EQ(property, row.Property) << row.Text;
  }
}

TEST(LintGithub, ErrorForFailingKindsWarningForOthersNoticeForNotes) {
  // The path holds ":" "," and "%"; the key a CR and an LF by overlong forms.
  const TTempFile reference("Author=Team %d\r\nTarget=Kestrine\r\n", "messages.eng");
  const TTempFile file(CompleteLanguageFile().substr(std::string("Author=text\r\n").size()) +
                           "Target=Kestrine\r\nk%,:\xC0\x8D\xC0\x8Ay=1\r\n",
                       "messages.a,b:50%");
  // Only ignored fails here, so that finding becomes an error while the duplicate and the missing
  // key stay warnings.
  const TLintResult result = RunLint(
      {"--format=github", "--fail-on=ignored", "--texts-from", reference.Path(), file.Path()});
  const std::string file_ = "file=" + file.Folder() + "/messages.a%2Cb%3A50%25";
  EXPECT_EQ(
      result.Out,
      "::warning " + file_ +
          ",line=373,title=Key given again::key 'Target' again, first given on line 1\n" +
          "::error " + file_ +
          ",line=374,title=Key not in the key list::key 'k%25,:%0D%0Ay' is not in the key list\n" +
          "::notice " + file_ +
          ",line=374,col=5,title=Note::overlong UTF-8 form at column 5 reads as '%0D' "
          "(and 1 more on this line)\n" +
          "::warning " + file_ + ",title=Key missing::key 'Author'\n");
  EXPECT_EQ(result.Status, 1);
}

TEST(LintGithub, QuietGivesOnlyErrorsAndStandardInputHasNoFile) {
  const TLintResult result = RunLint({"--format=github", "--quiet", "--fail-on=duplicate", "-"},
                                     CompleteLanguageFile() + "Author=again\r\nNope=1\r\n");
  EXPECT_EQ(result.Out,
            "::error line=374,title=Key given again::key 'Author' again, first given on line 1\n");
  EXPECT_EQ(result.Status, 1);
}

}  // namespace
}  // namespace kestrine::testing
