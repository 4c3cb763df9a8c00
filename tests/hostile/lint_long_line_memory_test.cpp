// The command-line program on lines of any length, in its checked file and in
// the files it is held against: none is held in memory whole. Each row is a
// test of its own, so that each has its own time on a busy machine.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <utility>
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
using testing::TProgramRun;
using testing::TTempFile;

// Writes start, then filling again and again for mebibytes MiB, then end.
void WriteLong(const std::string& path, const std::string& start, const std::string& filling,
               std::size_t mebibytes, const std::string& end) {
  std::string block;
  while (block.size() < (std::size_t{1} << 20)) block += filling;
  std::ofstream file(path, std::ios::binary);
  file << start;
  for (std::size_t i = 0; i < mebibytes; ++i) file.write(block.data(), block.size());
  file << end;
  if (!file.flush()) ADD_FAILURE() << "cannot write " << path;
}

void WriteShort(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  if (!(file << bytes).flush()) ADD_FAILURE() << "cannot write " << path;
}

struct TShape {
  const char* Start;
  const char* Filling;  // a mebibyte of it after the start, again and again
  const char* End;
};
const TShape kNeverEnds{"Author=", "a", "\n"};
const TShape kEnds{"Author=", "a %d line\n", "\r\n"};
const TShape kLongKey{"", "k", "=v\r\n"};

// What a run does with a baseline of the file's findings: writes it, or
// reads it as written, or as an older version wrote a long key: whole.
enum class TBaselineUse { None, Write, Read, ReadKeyWhole };

struct TLongLineCase {
  const char* Name;
  const TShape* Shape;
  const char* Format;
  const char* Shows;
  TBaselineUse Baseline = TBaselineUse::None;
};

void PrintTo(const TLongLineCase& c, std::ostream* out) {
  *out << c.Name;
}

class LintLongLineTest : public ::testing::TestWithParam<TLongLineCase> {
 protected:
  // Checks a line of the row's shape with mebibytes of filling as the row
  // says, and returns the run's peak memory.
  long Peak(std::size_t mebibytes) {
    const TLongLineCase& row = GetParam();
    const TShape& shape = *row.Shape;
    WriteLong(Checked, shape.Start, shape.Filling, mebibytes, shape.End);
    std::vector<std::string> arguments{KESTRINE_LINT_PROGRAM, row.Format, "--texts-from=" + Texts};
    if (row.Baseline == TBaselineUse::Write) arguments.push_back("--write-baseline=" + Baseline);
    if (row.Baseline == TBaselineUse::Read || row.Baseline == TBaselineUse::ReadKeyWhole) {
      RunProgram(
          {KESTRINE_LINT_PROGRAM, "--texts-from=" + Texts, "--write-baseline=" + Baseline, Checked},
          0);
      arguments.push_back("--baseline=" + Baseline);
    }
    if (row.Baseline == TBaselineUse::ReadKeyWhole) {
      // The key's start and hash give way to the key: the file's start and
      // its blocks up to its end ("=v").
      const std::string written = FileContents(Baseline);
      const std::size_t hash = written.find("\\h");
      const std::size_t keyStart = written.rfind('\t', hash) + 1;
      WriteLong(Baseline, written.substr(0, keyStart) + shape.Start, shape.Filling, mebibytes,
                written.substr(written.find('\t', hash)));
    }
    arguments.push_back(Checked);
    const TProgramRun run = RunProgram(arguments, 1 << 16);
    // Every finding accepted, none fails.
    const bool accepted =
        row.Baseline == TBaselineUse::Read || row.Baseline == TBaselineUse::ReadKeyWhole;
    EXPECT_EQ(run.ExitStatus, accepted ? 0 : 1) << run.Err;
    EXPECT_NE(run.Out.find(row.Shows), std::string::npos) << run.Out.substr(0, 300);
    return run.PeakMemoryKiB;
  }

  const TTempFile Folder{""};
  const std::string Texts = Folder.Folder() + "/messages.eng";
  const std::string Checked = Folder.Folder() + "/messages.lf";
  const std::string Baseline = Folder.Folder() + "/kestrine.baseline";
};

// A file of line feeds is one line to this tool: however long, it must not
// be held in memory, neither while its carriage return has not come nor once
// it has, when the line is shown, quoted, held against the reference's text,
// or its key written to a baseline and matched by one. A line eight times
// longer may not cost more, where the peak is held.
TEST_P(LintLongLineTest, InBoundedMemoryWhateverItsLength) {
  WriteShort(Texts, "Author=%s\r\n");
  const long shorter = Peak(LongLineMebibytes(8));
  // Without a peak held, the longer line would only repeat the shorter.
  if (!kPeakHeld) return;
  const long longer = Peak(LongLineMebibytes(64));
  EXPECT_LT(longer - shorter, 16 << 10) << shorter << " KiB, then " << longer << " KiB";
  if (GetParam().Baseline != TBaselineUse::None) {
    EXPECT_LT(longer, 32 << 10);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LintLongLineTest,
    ::testing::Values(
        TLongLineCase{"NeverEndsAsText", &kNeverEnds, "--format=text", "missing: key 'Author'"},
        TLongLineCase{"NeverEndsAsJson", &kNeverEnds, "--format=json", "\"missing\":[\"Author=\""},
        TLongLineCase{"NeverEndsAsSummary", &kNeverEnds, "--format=summary", ": 0 lines: "},
        TLongLineCase{"NeverEndsAsPanes", &kNeverEnds, "--format=panes", "\nAuthor=\n"},
        // Ended by its CR LF, the line would give Author.
        TLongLineCase{"NeverEndsAsTemplate", &kNeverEnds, "--format=template", "\r\nTarget=\r\n"},
        TLongLineCase{"EndsAsText", &kEnds, "--format=text",
                      ":1: placeholders: key 'Author': 'a %d linea %d"},
        TLongLineCase{"EndsAsJson", &kEnds, "--format=json",
                      "\"kind\":\"placeholders\",\"line\":1,\"message\":\"key 'Author'"},
        TLongLineCase{"EndsAsSummary", &kEnds, "--format=summary", ": 1 line: 1 conformed, "},
        TLongLineCase{"EndsAsPanes", &kEnds, "--format=panes", "\n  1: Author=a %d linea %d"},
        TLongLineCase{"LongKeyAsText", &kLongKey, "--format=text", ":1: ignored: key 'kkkk"},
        TLongLineCase{"LongKeyAsJson", &kLongKey, "--format=json", "\"key\":\"kkkk"},
        TLongLineCase{"LongKeyAsSummary", &kLongKey, "--format=summary",
                      " 0 conformed, 373 missing, 1 ignored"},
        TLongLineCase{"LongKeyAsPanes", &kLongKey, "--format=panes", "\n  1: kkkk"},
        TLongLineCase{"LongKeyWrittenToABaseline", &kLongKey, "--format=summary",
                      " 0 conformed, 373 missing, 1 ignored", TBaselineUse::Write},
        TLongLineCase{"LongKeyMatchedByItsBaseline", &kLongKey, "--format=summary",
                      "; 374 accepted\n", TBaselineUse::Read},
        TLongLineCase{"LongKeyMatchedByABaselineWithTheKeyWhole", &kLongKey, "--format=summary",
                      "; 374 accepted\n", TBaselineUse::ReadKeyWhole}),
    [](const auto& info) { return std::string(info.param.Name); });

// The files a check is held against, and the checked file.
enum class TFile { LongKey, LongText, Both, TargetOnly };

struct TReferenceCase {
  const char* Name;
  std::vector<std::pair<const char*, TFile>> Options;  // each with the file it names
  const char* Format;
  TFile Checked;
  const char* Shows;
};

void PrintTo(const TReferenceCase& c, std::ostream* out) {
  *out << c.Name;
}

class LintLongReferenceTest : public ::testing::TestWithParam<TReferenceCase> {
 protected:
  // The path of the file, written the first time it is asked for.
  std::string PathOf(TFile file) {
    static const char* const kNames[] = {"messages.key", "messages.text", "messages.eng",
                                         "messages.target"};
    const std::string path = Folder.Folder() + "/" + kNames[static_cast<int>(file)];
    if (!Written.insert(file).second) return path;
    switch (file) {
      case TFile::LongKey:
        WriteLong(path, "Author=%s\r\n", "k", LongLineMebibytes(300), "=v\r\nTarget=t\r\n");
        break;
      case TFile::LongText:
        WriteLong(path, "Target=t\r\nAuthor=", "a", LongLineMebibytes(300), " %d\r\n");
        break;
      case TFile::Both:
        WriteShort(path, "Author=%s\r\nTarget=t\r\n");
        break;
      case TFile::TargetOnly:
        WriteShort(path, "Target=t\r\n");
        break;
    }
    return path;
  }

  const TTempFile Folder{""};
  std::set<TFile> Written;
};

// The files a check is held against are read as the checked file is read: a
// key or a text of 300 MiB (where the peak is held) in the key list, the
// reference translation or its former version costs no more memory than a
// short one, and is still found, compared and written.
TEST_P(LintLongReferenceTest, InBoundedMemoryAndStillFoundComparedAndWritten) {
  const TReferenceCase& row = GetParam();
  std::vector<std::string> arguments{KESTRINE_LINT_PROGRAM, "--no-config"};
  for (const auto& [option, file] : row.Options) arguments.push_back(option + PathOf(file));
  arguments.push_back(row.Format);
  arguments.push_back(PathOf(row.Checked));
  const TProgramRun run = RunProgram(arguments, 1 << 16);
  EXPECT_NE(run.Out.find(row.Shows), std::string::npos) << run.Out.substr(0, 300) << run.Err;
  if (kPeakHeld) {
    EXPECT_LT(run.PeakMemoryKiB, 32 << 10);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LintLongReferenceTest,
    ::testing::Values(
        TReferenceCase{"KeyListWithALongKey",
                       {{"--reference=", TFile::LongKey}},
                       "--format=summary",
                       TFile::Both,
                       " 2 conformed, 1 missing"},
        // The long key is a name that a line giving it conforms to.
        TReferenceCase{"LongKeyGivenConforms",
                       {{"--reference=", TFile::LongKey}},
                       "--format=summary",
                       TFile::LongKey,
                       " 3 conformed, 0 missing"},
        TReferenceCase{"LongKeyMissingIsNamed",
                       {{"--reference=", TFile::LongKey}},
                       "--format=text",
                       TFile::Both,
                       ": missing: key 'kkkk"},
        TReferenceCase{"KeyListWithALongText",
                       {{"--reference=", TFile::LongText}},
                       "--format=summary",
                       TFile::Both,
                       " 2 conformed, 0 missing"},
        TReferenceCase{"ReferenceWithALongKey",
                       {{"--texts-from=", TFile::LongKey}},
                       "--format=summary",
                       TFile::Both,
                       ": 0 empty, 0 placeholders"},
        TReferenceCase{"ReferenceWithALongText",
                       {{"--texts-from=", TFile::LongText}},
                       "--format=summary",
                       TFile::Both,
                       ": 0 empty, 1 placeholders"},
        TReferenceCase{"LongReferenceTextQuoted",
                       {{"--texts-from=", TFile::LongText}},
                       "--format=text",
                       TFile::Both,
                       ":1: placeholders: key 'Author': '%s' has placeholders %s where the "
                       "reference 'aaaa"},
        TReferenceCase{"LongReferenceTextInTheTemplate",
                       {{"--reference=", TFile::Both}, {"--texts-from=", TFile::LongText}},
                       "--format=template",
                       TFile::TargetOnly,
                       "Author=aaaa"},
        TReferenceCase{"FormerReferenceWithALongText",
                       {{"--texts-from=", TFile::Both}, {"--texts-was=", TFile::LongText}},
                       "--format=summary",
                       TFile::Both,
                       ", 1 stale"},
        TReferenceCase{"LongTextAgainstItsFormerSelf",
                       {{"--texts-from=", TFile::LongText}, {"--texts-was=", TFile::LongText}},
                       "--format=summary",
                       TFile::Both,
                       ", 0 stale"},
        TReferenceCase{"FormerReferenceWithALongKey",
                       {{"--texts-from=", TFile::Both}, {"--texts-was=", TFile::LongKey}},
                       "--format=summary",
                       TFile::Both,
                       ", 0 stale"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kestrine
