// The summary format: one line per file, its counts and how many keys it
// gives, and nothing else; the exit status as for the other formats.
#include <gtest/gtest.h>

#include <string>

#include "lint_fixtures.h"
#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

TEST(LintSummary, OneLinePerFileAndErrorsApart) {
  const TTempFile good(CompleteLanguageFile());
  const TTempFile faulty("Author=a\rNope=1\rAuthor=b\r\tAuthor\r", "messages.faulty");
  const std::string absent = good.Folder() + "/absent";
  const TLintResult result =
      RunLint({"--format=summary", good.Path(), faulty.Path(), absent, "-"}, "x\r");
  EXPECT_EQ(result.Out,
            good.Path() +
                ": 373 lines: 373 conformed, 0 missing, 0 ignored, 0 duplicate; 373 of 373 keys "
                "of key list 2.00 beta.10\n" +
                faulty.Path() +
                ": 4 lines: 1 conformed, 372 missing, 1 ignored, 1 duplicate; 1 of 373 keys of "
                "key list 2.00 beta.10\n"
                "<stdin>: 1 line: 0 conformed, 373 missing, 0 ignored, 0 duplicate; 0 of 373 "
                "keys of key list 2.00 beta.10\n");
  EXPECT_EQ(result.Err,
            "kestrine-lint: Cannot open file \"" + absent + "\". No such file or directory.\n");
  EXPECT_EQ(result.Status, 2);
}

TEST(LintSummary, QuietKeepsTheFilesThatFail) {
  const TTempFile good(CompleteLanguageFile());
  const TTempFile faulty(CompleteLanguageFile() + "Author=again\r\n", "messages.faulty");
  const TLintResult result = RunLint({"--format=summary", "-q", good.Path(), faulty.Path()});
  EXPECT_EQ(result.Out, faulty.Path() +
                            ": 374 lines: 373 conformed, 0 missing, 0 ignored, 1 duplicate; 373 "
                            "of 373 keys of key list 2.00 beta.10\n");
  EXPECT_EQ(result.Status, 1);
  // What fails is chosen as for the other formats.
  EXPECT_EQ(RunLint({"--format=summary", "--fail-on=missing", faulty.Path()}).Status, 0);
}

TEST(LintSummary, CountsAsTheTextReportCountsThem) {
  // Keys only the full decoding finds: an overlong ";" and "=", and a key
  // with a character Shift-JIS lacks.
  const std::string bytes =
      "\xC0\xBB"
      "Author=1\rAuthor\xC0\xBDx\rD\xC3\xA9=2\r\xC3\xA9=\rAuthor=3\r";
  const TLintResult text = RunLint({"-"}, bytes);
  const TLintResult summary = RunLint({"--format=summary", "-"}, bytes);
  const std::string last = text.Out.substr(text.Out.rfind("<stdin>: "));
  EXPECT_EQ(summary.Out, last);
  EXPECT_EQ(summary.Out,
            "<stdin>: 5 lines: 1 conformed, 372 missing, 2 ignored, 1 duplicate; 1 of 373 keys of "
            "key list 2.00 beta.10\n");
}

}  // namespace
}  // namespace kestrine::testing
