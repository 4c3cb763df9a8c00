// The command-line program on the same strange files, run as a user runs it:
// each file is read by the same rules or refused with its path and the
// system's reason on standard error and exit status 2, and none makes it hang.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hostile_support.h"
#include "temp_file.h"

namespace kestrine {
namespace {

using testing::FileContents;
using testing::RunProgram;
using testing::RunUnprivileged;
using testing::TProgramRun;
using testing::TTempFile;

// Two lines, of which only the first has a key and a text; the cases that write them expect a
// count of 2.
const char kSomeLines[] = "Author=me\r\nnot a key\r\n";

// The path goes to the program as a single argument without a shell, so blanks and quotes in it
// need no escaping.
TProgramRun Lint(const std::string& path) {
  return RunProgram({KESTRINE_LINT_PROGRAM, path});
}

// The N of the summary line "PATH: N line(s): ..." for path, or -1 when
// there is none.
long long LinesInSummary(const TProgramRun& run, const std::string& path) {
  // The line feed in front ties the match to the start of a line; one is put before the output
  // too, so that its first line can match. rfind takes the last such line.
  const std::string start = "\n" + path + ": ";
  const std::size_t at = ("\n" + run.Out).rfind(start);
  if (at == std::string::npos) return -1;
  // The position counts the added line feed, hence the 1 taken off. For path "f" and output "f: 2
  // lines: ", start has 4 characters and is found at 0, so rest begins at 3, with the "2".
  const std::string rest = run.Out.substr(at + start.size() - 1);
  std::size_t digits = 0;
  while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
  if (digits == 0) return -1;
  // A number alone is not enough: the word after it has to be "line" or "lines" with its colon, or
  // the line is some other message about the path.
  if (rest.compare(digits, 7, " line: ") != 0 && rest.compare(digits, 8, " lines: ") != 0)
    return -1;
  return std::stoll(rest.substr(0, digits));
}

// One row of the reading test: how to make a file, and the number of lines that the summary has to
// give for it. Make runs inside the test, not when the table is built, so each row gets a folder
// of its own.
struct TReadCase {
  const char* Name;
  // Makes the file in folder and returns the path to check.
  std::function<std::string(const std::string& folder)> Make;
  long long Lines;
};

void PrintTo(const TReadCase& c, std::ostream* out) {
  *out << c.Name;
}

// Returns path, so that a row can make its file and name it in one expression. Binary mode keeps
// the carriage returns and line feeds as given.
std::string Write(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return path;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

class LintReadsTest : public ::testing::TestWithParam<TReadCase> {};

TEST_P(LintReadsTest, ReportsTheLinesAndTheMissingKeys) {
  const TTempFile folder("");
  const std::string path = GetParam().Make(folder.Folder());
  const TProgramRun run = Lint(path);
  EXPECT_EQ(run.ExitStatus, 1) << run.Err << "(the built-in keys are never all given here)";
  EXPECT_EQ(run.Err, "");
  // The summary has to name the file by the very path that was passed, since that is what is
  // searched for.
  EXPECT_EQ(LinesInSummary(run, path), GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LintReadsTest,
    ::testing::Values(
        TReadCase{"EmptyFileHasNoLines",
                  [](const std::string& f) { return Write(f + "/messages.txt", ""); }, 0},
        TReadCase{"TenMebibytesWithoutCarriageReturnHaveNoLine",
                  [](const std::string& f) {
                    // Only a carriage return ends a line, so these bytes count as none, however
                    // many there are.
                    return Write(f + "/messages.txt", std::string(std::size_t{10} << 20, 'a'));
                  },
                  0},
        TReadCase{"TenMebibyteLineWithCarriageReturnIsOneLine",
                  [](const std::string& f) {
                    return Write(f + "/messages.txt",
                                 "Author=" + std::string(std::size_t{10} << 20, 'a') + "\r");
                  },
                  1},
        TReadCase{"HundredThousandCarriageReturnsAreAsManyLines",
                  [](const std::string& f) {
                    // Empty lines count as well: each carriage return ends one.
                    return Write(f + "/messages.txt", std::string(100000, '\r'));
                  },
                  100000},
        TReadCase{"FifoWithoutWriterHasNoLines",
                  [](const std::string& f) {
                    const std::string path = f + "/messages.fifo";
                    // An ordinary blocking open for reading would wait here for a writer that
                    // never comes, so this row ends only if the program does not wait that way.
                    mkfifo(path.c_str(), 0600);
                    return path;
                  },
                  0},
        TReadCase{"DevZeroHasNoLines", [](const std::string&) { return std::string("/dev/zero"); },
                  0},
        TReadCase{"DevUrandomHasNoLines",
                  [](const std::string&) { return std::string("/dev/urandom"); }, 0},
        TReadCase{"NameWithBlanksQuotesAndJapaneseIsRead",
                  [](const std::string& f) {
                    // The escapes are two Japanese characters in UTF-8. The name has to come back
                    // in the summary byte for byte, quotes included.
                    return Write(f + "/messages \"one\" 'two' \xE6\x97\xA5\xE6\x9C\xAC.txt",
                                 kSomeLines);
                  },
                  2},
        TReadCase{"SymbolicLinkToAFileIsFollowed",
                  [](const std::string& f) {
                    Write(f + "/messages.txt", kSomeLines);
                    // The returned path is the link's, so the summary has to name the link and not
                    // the file it leads to.
                    symlink((f + "/messages.txt").c_str(), (f + "/messages.link").c_str());
                    return f + "/messages.link";
                  },
                  2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LintReads, AFifoUntilItsWriterClosesItAsFileAndAsReferenceTexts) {
  const TTempFile folder("");
  const std::string file = folder.Folder() + "/messages.fifo";
  const std::string texts = folder.Folder() + "/messages.eng.fifo";
  // Both writers are there before the program starts. They are declared after folder and so
  // destroyed before it, which joins their threads while the folder object still exists.
  const testing::TFifoWriter fileWriter(file, kSomeLines);
  const testing::TFifoWriter textsWriter(texts, "Author=me\r\n");
  const TProgramRun run =
      RunProgram({KESTRINE_LINT_PROGRAM, "--format=summary", "--texts-from=" + texts, file});
  EXPECT_EQ(run.ExitStatus, 1) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(LinesInSummary(run, file), 2);
  // "Author=me" stands in the file and in the reference texts alike, and a text equal to its
  // reference is counted as untranslated.
  EXPECT_NE(run.Out.find("1 untranslated"), std::string::npos) << run.Out;
}

// The whole of the expected standard error, line feed included. The tests compare it for equality,
// so a further warning or a second message would fail them.
std::string OpenFailure(const std::string& path, const char* reason) {
  return "kestrine-lint: Cannot open file \"" + path + "\". " + reason + ".\n";
}

TEST(LintRefuses, DirectoryWithItsPathAndReason) {
  const TTempFile folder("");
  const TProgramRun run = Lint(folder.Folder());
  EXPECT_EQ(run.ExitStatus, 2);
  EXPECT_EQ(run.Err, OpenFailure(folder.Folder(), "Is a directory"));
}

TEST(LintRefuses, MissingFileWithItsPathAndReason) {
  const TTempFile folder("");
  // Nothing creates this file; only its folder exists.
  const std::string path = folder.Folder() + "/messages.absent";
  const TProgramRun run = Lint(path);
  EXPECT_EQ(run.ExitStatus, 2);
  EXPECT_EQ(run.Err, OpenFailure(path, "No such file or directory"));
}

TEST(LintRefuses, FileWithoutReadPermissionWithItsPathAndReason) {
  const TTempFile file(kSomeLines);
  ASSERT_EQ(chmod(file.Path().c_str(), 0), 0) << std::strerror(errno);
  // Opens the folder to other users, so that the refusal comes from the file's own mode and not
  // from a folder that cannot be entered.
  ASSERT_EQ(chmod(file.Folder().c_str(), 0755), 0) << std::strerror(errno);
  std::string result;
  if (geteuid() == 0) {
    // Root reads any file; a child that has become nobody does not. Nobody
    // may not reach the build folder, so it runs a copy of the program.
    const TTempFile program(FileContents(KESTRINE_LINT_PROGRAM), "kestrine-lint");
    // The copy needs the execute permission for other users, and its folder has to let them in.
    ASSERT_EQ(chmod(program.Path().c_str(), 0755), 0) << std::strerror(errno);
    ASSERT_EQ(chmod(program.Folder().c_str(), 0755), 0) << std::strerror(errno);
    const auto run = RunUnprivileged([&] {
      // RunProgram runs after the change of user, so its output files belong to the unprivileged
      // user, who can open them for writing.
      const TProgramRun lint = RunProgram({program.Path(), file.Path()});
      // Only one string comes back from the child, so the status and the message are joined: "2
      // kestrine-lint: Cannot open file ...". The other branch builds the same form, and one
      // comparison serves both.
      return std::to_string(lint.ExitStatus) + " " + lint.Err;
    });
    // Not being able to leave root is a matter of the environment and skips the test; a child that
    // fails after that is a failure of the test.
    if (!run.Refusal.empty()) GTEST_SKIP() << "cannot drop root's privileges: " << run.Refusal;
    ASSERT_TRUE(run.Result) << run.Failure;
    result = *run.Result;
  } else {
    const TProgramRun run = Lint(file.Path());
    result = std::to_string(run.ExitStatus) + " " + run.Err;
  }
  EXPECT_EQ(result, "2 " + OpenFailure(file.Path(), "Permission denied"));
}

}  // namespace
}  // namespace kestrine
