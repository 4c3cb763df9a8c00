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
#include "long_line_size.h"
#include "temp_file.h"

namespace kestrine {
namespace {

using testing::FileContents;
using testing::kPeakHeld;
using testing::LongLineMebibytes;
using testing::RunProgram;
using testing::RunUnprivileged;
using testing::TProgramRun;
using testing::TTempFile;

const char kSomeLines[] = "Author=me\r\nnot a key\r\n";

TProgramRun Lint(const std::string& path) {
  return RunProgram({KESTRINE_LINT_PROGRAM, path});
}

// The N of the summary line "PATH: N line(s): ..." for path, or -1 when
// there is none.
long long LinesInSummary(const TProgramRun& run, const std::string& path) {
  const std::string start = "\n" + path + ": ";
  const std::size_t at = ("\n" + run.Out).rfind(start);
  if (at == std::string::npos) return -1;
  const std::string rest = run.Out.substr(at + start.size() - 1);
  std::size_t digits = 0;
  while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
  if (digits == 0) return -1;
  if (rest.compare(digits, 7, " line: ") != 0 && rest.compare(digits, 8, " lines: ") != 0)
    return -1;
  return std::stoll(rest.substr(0, digits));
}

struct TReadCase {
  const char* Name;
  // Makes the file in folder and returns the path to check.
  std::function<std::string(const std::string& folder)> Make;
  long long Lines;
};

void PrintTo(const TReadCase& c, std::ostream* out) {
  *out << c.Name;
}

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
  EXPECT_EQ(LinesInSummary(run, path), GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LintReadsTest,
    ::testing::Values(
        TReadCase{"EmptyFileHasNoLines",
                  [](const std::string& f) { return Write(f + "/messages.txt", ""); }, 0},
        TReadCase{"TenMebibytesWithoutCarriageReturnHaveNoLine",
                  [](const std::string& f) {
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
                    return Write(f + "/messages.txt", std::string(100000, '\r'));
                  },
                  100000},
        TReadCase{"FifoWithoutWriterHasNoLines",
                  [](const std::string& f) {
                    const std::string path = f + "/messages.fifo";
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
                    return Write(f + "/messages \"one\" 'two' \xE6\x97\xA5\xE6\x9C\xAC.txt",
                                 kSomeLines);
                  },
                  2},
        TReadCase{"SymbolicLinkToAFileIsFollowed",
                  [](const std::string& f) {
                    Write(f + "/messages.txt", kSomeLines);
                    symlink((f + "/messages.txt").c_str(), (f + "/messages.link").c_str());
                    return f + "/messages.link";
                  },
                  2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LintReads, AFifoUntilItsWriterClosesItAsFileAndAsReferenceTexts) {
  const TTempFile folder("");
  const std::string file = folder.Folder() + "/messages.fifo";
  const std::string texts = folder.Folder() + "/messages.eng.fifo";
  const testing::TFifoWriter fileWriter(file, kSomeLines);
  const testing::TFifoWriter textsWriter(texts, "Author=me\r\n");
  const TProgramRun run =
      RunProgram({KESTRINE_LINT_PROGRAM, "--format=summary", "--texts-from=" + texts, file});
  EXPECT_EQ(run.ExitStatus, 1) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(LinesInSummary(run, file), 2);
  EXPECT_NE(run.Out.find("1 untranslated"), std::string::npos) << run.Out;
}

// A file of line feeds is one line to this tool: however long, it must not
// be held in memory, neither while its carriage return has not come nor once
// it has, when the line is shown, quoted, held against the reference's text,
// or its key written to a baseline and matched by one. A line eight times
// longer may not cost more, where the peak is held.
TEST(LintReads, ALongLineWhateverItsLengthInBoundedMemory) {
  const TTempFile folder("");
  const std::string texts = folder.Folder() + "/messages.eng";
  {
    FILE* file = std::fopen(texts.c_str(), "wb");
    std::fputs("Author=%s\r\n", file);
    std::fclose(file);
  }
  struct TShape {
    const char* Name;
    const char* Start;
    const char* Filling;  // a mebibyte of it after the start, again and again
    const char* End;
  };
  // What a run does with a baseline of the file's findings: writes it, or
  // reads it as written, or as an older version wrote a long key: whole.
  enum class TBaselineUse { None, Write, Read, ReadKeyWhole };
  const std::string baseline = folder.Folder() + "/kestrine.baseline";
  const auto peak = [&](const TShape& shape, const char* format, const char* shows,
                        std::size_t mebibytes, TBaselineUse use) {
    const std::string path = folder.Folder() + "/messages.lf";
    FILE* file = std::fopen(path.c_str(), "wb");
    std::string block;
    while (block.size() < (std::size_t{1} << 20)) block += shape.Filling;
    std::fputs(shape.Start, file);
    for (std::size_t i = 0; i < mebibytes; ++i) std::fwrite(block.data(), 1, block.size(), file);
    std::fputs(shape.End, file);
    std::fclose(file);
    std::vector<std::string> arguments{KESTRINE_LINT_PROGRAM, format, "--texts-from=" + texts};
    if (use == TBaselineUse::Write) arguments.push_back("--write-baseline=" + baseline);
    if (use == TBaselineUse::Read || use == TBaselineUse::ReadKeyWhole) {
      RunProgram(
          {KESTRINE_LINT_PROGRAM, "--texts-from=" + texts, "--write-baseline=" + baseline, path},
          0);
      arguments.push_back("--baseline=" + baseline);
    }
    if (use == TBaselineUse::ReadKeyWhole) {
      // The key's start and hash give way to the key: the file's start and
      // its blocks up to its end ("=v").
      const std::string written = FileContents(baseline);
      const std::size_t hash = written.find("\\h");
      const std::size_t keyStart = written.rfind('\t', hash) + 1;
      FILE* whole = std::fopen(baseline.c_str(), "wb");
      std::fwrite(written.data(), 1, keyStart, whole);
      std::fputs(shape.Start, whole);
      for (std::size_t i = 0; i < mebibytes; ++i) std::fwrite(block.data(), 1, block.size(), whole);
      std::fputs(written.c_str() + written.find('\t', hash), whole);
      std::fclose(whole);
    }
    arguments.push_back(path);
    const TProgramRun run = RunProgram(arguments, 1 << 16);
    // Every finding accepted, none fails.
    const int status = use == TBaselineUse::Read || use == TBaselineUse::ReadKeyWhole ? 0 : 1;
    EXPECT_EQ(run.ExitStatus, status) << shape.Name << format << run.Err;
    EXPECT_NE(run.Out.find(shows), std::string::npos)
        << shape.Name << ", " << format << ": " << run.Out.substr(0, 300);
    return run.PeakMemoryKiB;
  };
  const TShape neverEnds{"never ends", "Author=", "a", "\n"};
  const TShape ends{"ends", "Author=", "a %d line\n", "\r\n"};
  const TShape longKey{"long key", "", "k", "=v\r\n"};
  const struct {
    const TShape& Shape;
    const char* Format;
    const char* Shows;
    TBaselineUse Baseline = TBaselineUse::None;
  } rows[] = {
      {neverEnds, "--format=text", "missing: key 'Author'"},
      {neverEnds, "--format=json", "\"missing\":[\"Author=\""},
      {neverEnds, "--format=summary", ": 0 lines: "},
      {neverEnds, "--format=panes", "\nAuthor=\n"},
      // Ended by its CR LF, the line would give Author.
      {neverEnds, "--format=template", "\r\nTarget=\r\n"},
      {ends, "--format=text", ":1: placeholders: key 'Author': 'a %d linea %d"},
      {ends, "--format=json", "\"kind\":\"placeholders\",\"line\":1,\"message\":\"key 'Author'"},
      {ends, "--format=summary", ": 1 line: 1 conformed, "},
      {ends, "--format=panes", "\n  1: Author=a %d linea %d"},
      {longKey, "--format=text", ":1: ignored: key 'kkkk"},
      {longKey, "--format=json", "\"key\":\"kkkk"},
      {longKey, "--format=summary", " 0 conformed, 373 missing, 1 ignored"},
      {longKey, "--format=panes", "\n  1: kkkk"},
      {longKey, "--format=summary", " 0 conformed, 373 missing, 1 ignored", TBaselineUse::Write},
      {longKey, "--format=summary", "; 374 accepted\n", TBaselineUse::Read},
      {longKey, "--format=summary", "; 374 accepted\n", TBaselineUse::ReadKeyWhole},
  };
  for (const auto& row : rows) {
    const long shorter = peak(row.Shape, row.Format, row.Shows, LongLineMebibytes(8), row.Baseline);
    // Without a peak held, the longer line would only repeat the shorter.
    if (!kPeakHeld) continue;
    const long longer = peak(row.Shape, row.Format, row.Shows, LongLineMebibytes(64), row.Baseline);
    EXPECT_LT(longer - shorter, 16 << 10) << row.Shape.Name << ", " << row.Format << ": " << shorter
                                          << " KiB, then " << longer << " KiB";
    if (row.Baseline != TBaselineUse::None) {
      EXPECT_LT(longer, 32 << 10) << row.Shape.Name << ", baseline "
                                  << static_cast<int>(row.Baseline);
    }
  }
}

// The files a check is held against are read as the checked file is read: a
// key or a text of 300 MiB (where the peak is held) in the key list, the
// reference translation or its former version costs no more memory than a
// short one, and is still found, compared and written.
TEST(LintReads, AReferenceFileWithAKeyOrTextOfAnyLengthInBoundedMemory) {
  const TTempFile folder("");
  const auto write = [&](const char* name, const char* start, char filling, const char* end) {
    const std::string path = folder.Folder() + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs(start, file);
    const std::string block(std::size_t{1} << 20, filling);
    for (std::size_t i = 0; i < LongLineMebibytes(300); ++i)
      std::fwrite(block.data(), 1, block.size(), file);
    std::fputs(end, file);
    std::fclose(file);
    return path;
  };
  const auto writeShort = [&](const char* name, const char* bytes) {
    const std::string path = folder.Folder() + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs(bytes, file);
    std::fclose(file);
    return path;
  };
  const std::string longKey = write("messages.key", "Author=%s\r\n", 'k', "=v\r\nTarget=t\r\n");
  const std::string longText = write("messages.text", "Target=t\r\nAuthor=", 'a', " %d\r\n");
  const std::string both = writeShort("messages.eng", "Author=%s\r\nTarget=t\r\n");
  const std::string targetOnly = writeShort("messages.target", "Target=t\r\n");
  const struct {
    std::vector<std::string> Options;
    std::string Checked;
    const char* Shows;
  } rows[] = {
      {{"--reference=" + longKey, "--format=summary"}, both, " 2 conformed, 1 missing"},
      // The long key is a name that a line giving it conforms to.
      {{"--reference=" + longKey, "--format=summary"}, longKey, " 3 conformed, 0 missing"},
      {{"--reference=" + longKey, "--format=text"}, both, ": missing: key 'kkkk"},
      {{"--reference=" + longText, "--format=summary"}, both, " 2 conformed, 0 missing"},
      {{"--texts-from=" + longKey, "--format=summary"}, both, ": 0 empty, 0 placeholders"},
      {{"--texts-from=" + longText, "--format=summary"}, both, ": 0 empty, 1 placeholders"},
      {{"--texts-from=" + longText, "--format=text"},
       both,
       ":1: placeholders: key 'Author': '%s' has placeholders %s where the reference 'aaaa"},
      {{"--reference=" + both, "--texts-from=" + longText, "--format=template"},
       targetOnly,
       "Author=aaaa"},
      {{"--texts-from=" + both, "--texts-was=" + longText, "--format=summary"}, both, ", 1 stale"},
      {{"--texts-from=" + longText, "--texts-was=" + longText, "--format=summary"},
       both,
       ", 0 stale"},
      {{"--texts-from=" + both, "--texts-was=" + longKey, "--format=summary"}, both, ", 0 stale"},
  };
  for (const auto& row : rows) {
    std::vector<std::string> arguments{KESTRINE_LINT_PROGRAM, "--no-config"};
    arguments.insert(arguments.end(), row.Options.begin(), row.Options.end());
    arguments.push_back(row.Checked);
    const TProgramRun run = RunProgram(arguments, 1 << 16);
    const std::string said = row.Options.front() + " " + row.Options.back();
    EXPECT_NE(run.Out.find(row.Shows), std::string::npos)
        << said << ": " << run.Out.substr(0, 300) << run.Err;
    if (kPeakHeld) {
      EXPECT_LT(run.PeakMemoryKiB, 32 << 10) << said;
    }
  }
}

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
  const std::string path = folder.Folder() + "/messages.absent";
  const TProgramRun run = Lint(path);
  EXPECT_EQ(run.ExitStatus, 2);
  EXPECT_EQ(run.Err, OpenFailure(path, "No such file or directory"));
}

TEST(LintRefuses, FileWithoutReadPermissionWithItsPathAndReason) {
  const TTempFile file(kSomeLines);
  ASSERT_EQ(chmod(file.Path().c_str(), 0), 0) << std::strerror(errno);
  ASSERT_EQ(chmod(file.Folder().c_str(), 0755), 0) << std::strerror(errno);
  std::string result;
  if (geteuid() == 0) {
    // Root reads any file; a child that has become nobody does not. Nobody
    // may not reach the build folder, so it runs a copy of the program.
    const TTempFile program(FileContents(KESTRINE_LINT_PROGRAM), "kestrine-lint");
    ASSERT_EQ(chmod(program.Path().c_str(), 0755), 0) << std::strerror(errno);
    ASSERT_EQ(chmod(program.Folder().c_str(), 0755), 0) << std::strerror(errno);
    const auto run = RunUnprivileged([&] {
      const TProgramRun lint = RunProgram({program.Path(), file.Path()});
      return std::to_string(lint.ExitStatus) + " " + lint.Err;
    });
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
