// --fix mends a file with the fixes its findings carry, the very edits the
// editor's quick fixes make; --fix --diff shows them and writes nothing. Both
// write options (--fix, --sync) refuse what they cannot write.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lint_lsp_session.h"
#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

// Checks that --fix leaves in a file exactly the bytes that the editor's quick fix would, and that
// the write options refuse requests they cannot carry out. A TFixCase passes through a fixed order
// of steps: the diff, the editor's edit, the real fix and a second look. The diff and the editor's
// edit come first because both need the unmended file. The refusals share one file, which must
// keep its bytes through all of them.
struct TFixCase {
  const char* Name;
  std::string Bytes;
  std::string Kind;   // of the findings fixed, as --fix names it
  std::string Title;  // of the editor's quick fix
  std::string Mended;
};

TEST(LintFix, MendsAFileAsTheEditorsQuickFixDoes) {
  const std::string english = std::string(KESTRINE_EXAMPLES_DIR) + "/messages.eng";
  const std::vector<TFixCase> cases = {
      {"a repeated line, CR LF", "Author=a\r\nAuthor=b\r\nTarget=c\r\n", "duplicate",
       "Remove this repeated line", "Author=a\r\nTarget=c\r\n"},
      {"a repeated line, CR alone", "Author=a\rAuthor=b\rTarget=c\r", "duplicate",
       "Remove this repeated line", "Author=a\rTarget=c\r"},
      {"a repeated last line", "Author=a\r\nAuthor=b\r\n", "duplicate", "Remove this repeated line",
       "Author=a\r\n"},
      {"a look-alike key", "autor=x\r\n", "note", "Change the key to 'Author'", "Author=x\r\n"},
      {"blanks at a text's edges", "Setup_OKBtn= OK \r\n", "edges",
       "Give the text the reference's blanks at its edges", "Setup_OKBtn=OK\r\n"},
  };
  for (const TFixCase& test : cases) {
    SCOPED_TRACE(test.Name);
    TTempFile file(test.Bytes, "messages.test");
    // The unnamed stream closes at the end of the statement, so the project file is complete
    // before the first run reads it.
    std::ofstream(file.Folder() + "/kestrine-lint.toml") << "texts-from = \"" << english << "\"\n";
    const std::string fix = "--fix=" + test.Kind;
    const std::string config = "--config=" + file.Folder() + "/kestrine-lint.toml";

    const TLintResult diff = RunLint({config, fix, "--diff", file.Path()});
    // With --diff, status 1 means that there are changes to make; the last check of the loop
    // expects 0 once there are none.
    EXPECT_EQ(diff.Status, 1) << diff.Err;
    EXPECT_NE(diff.Out.find("+++ b/"), std::string::npos) << diff.Out;
    EXPECT_EQ(FileBytes(file.Path()), test.Bytes) << "--diff writes nothing";

    // The editor's result is held to the same expected bytes as --fix below, so the two cannot
    // drift apart unnoticed.
    EXPECT_EQ(Applied(test.Bytes, CodeActions(file.Path(), test.Bytes, 0, 99), test.Title),
              test.Mended);

    // The status is not checked: these files hold few of the reference's keys, so findings of
    // other kinds can remain after the fix.
    RunLint({config, fix, file.Path()});
    EXPECT_EQ(FileBytes(file.Path()), test.Mended);
    const TLintResult after = RunLint({config, "--format=text", file.Path()});
    EXPECT_EQ(after.Out.find(": " + test.Kind + ": "), std::string::npos) << after.Out;
    EXPECT_EQ(RunLint({config, fix, "--diff", file.Path()}).Status, 0)
        << "a second --fix changes nothing";
  }
}

TEST(LintFix, AppendsTheMissingKeysAfterAnUnfinishedLastLine) {
  TTempFile file("Author=a\r\nTarget=x", "messages.test");
  std::ofstream(file.Folder() + "/kestrine-lint.toml").close();
  // Read before the fix, which changes the file in place; the editor's edit must start from the
  // same text.
  const std::string text = FileBytes(file.Path());
  const std::string editor =
      Applied(text, CodeActions(file.Path(), text, 0, 0), "Append the missing keys");
  const TLintResult fixed =
      RunLint({"--config=" + file.Folder() + "/kestrine-lint.toml", "--fix=missing", file.Path()});
  EXPECT_EQ(fixed.Status, 0) << fixed.Out << fixed.Err;
  EXPECT_EQ(FileBytes(file.Path()), editor);
  // Both sides could agree and still be wrong, so the start is checked by itself: two lines of 10
  // bytes each, the second now ended. Without that line end the first appended key would run on
  // from Target=x.
  EXPECT_EQ(FileBytes(file.Path()).compare(0, 20, "Author=a\r\nTarget=x\r\n"), 0);
}

TEST(LintWriteOptions, RefuseWhatTheyCannotWrite) {
  // The repeated key gives --fix something to remove, so a write that was not refused would show
  // in the bytes.
  TTempFile file("Author=a\rAuthor=b\r", "messages.test");
  const struct {
    const char* Name;
    std::vector<std::string> Args;
    std::string Error;
  } cases[] = {
      {"standard input", {"--fix", "-"}, "cannot be fixed in place"},
      {"a reference the run reads",
       {"--fix", "--reference=" + file.Path(), file.Path()},
       "the --reference, which the run reads"},
      {"--diff alone", {"--diff", file.Path()}, "give one of them too"},
      {"a kind that has no fix", {"--fix=ignored", file.Path()}, "no kind that has a fix"},
      {"standard input, synced", {"--sync", "-"}, "cannot be synced in place"},
      {"a reference the run reads, synced",
       {"--sync", "--reference=" + file.Path(), file.Path()},
       "--sync would write over"},
      {"the texts the run reads, synced",
       {"--sync", "--texts-from=" + file.Path(), file.Path()},
       "the --texts-from, which the run reads"},
      {"two diffs of one file", {"--sync", "--fix", "--diff", file.Path()}, "not both"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Name);
    // Every row gets the input, but only those that name "-" ask for it.
    const TLintResult result = RunLint(test.Args, "Author=a\r");
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Err.find(test.Error), std::string::npos) << result.Err;
    EXPECT_EQ(FileBytes(file.Path()), "Author=a\rAuthor=b\r");
  }
}

}  // namespace
}  // namespace kestrine::testing
