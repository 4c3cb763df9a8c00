// Files whose contents no one expects: nothing, one huge line, nothing but
// line ends, random bytes. Each is read whole and sorted by the usual rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "built_in_names.h"
#include "check_run.h"
#include "fake_main_view.h"
#include "hostile_support.h"
#include "language_file_reader.h"
#include "temp_file.h"

namespace kestrine {
namespace {

using testing::LinesOfFile;
using testing::TFakeMainView;
using testing::TTempFile;

// Ten of the 1 MiB blocks a file is read in, so that a line of this size is put together across
// many reads.
constexpr std::size_t kTenMebibytes = std::size_t{10} << 20;

// What the Missing pane holds when a file gives none of the built-in names: each name with "="
// after it. The tests compare whole vectors, so the pane must also keep the order of
// BuiltInReferenceNames.
std::vector<std::string> AllNamesMissing() {
  std::vector<std::string> missing;
  for (const auto& name : BuiltInReferenceNames()) missing.push_back(name + "=");
  return missing;
}

TEST(StrangeContents, EmptyFileGivesNoLinesAndEveryNameMissing) {
  const TTempFile file("");
  TFakeMainView main(file.Path());
  TCheckRun run;
  run.FormCreate(main);
  EXPECT_TRUE(run.SourceLines().empty());
  EXPECT_TRUE(main.Panes[TPane::Source].empty());
  EXPECT_TRUE(main.Panes[TPane::Conform].empty());
  EXPECT_TRUE(main.Panes[TPane::Ignore].empty());
  EXPECT_TRUE(main.Panes[TPane::Duplicate].empty());
  EXPECT_EQ(main.Panes[TPane::Missing], AllNamesMissing());
}

TEST(StrangeContents, TenMebibytesWithoutCarriageReturnGiveNoLine) {
  // Line feeds alone end no line: all of it is one unfinished line.
  std::string bytes;
  while (bytes.size() < kTenMebibytes) bytes += "Author=someone\n";
  const TTempFile file(bytes);
  EXPECT_TRUE(LinesOfFile(file.Path()).empty());
}

TEST(StrangeContents, TenMebibyteLineEndedByCarriageReturnIsOneWholeLine) {
  // Three-byte characters, so that 1 MiB block boundaries fall inside them.
  std::string bytes = "Author=";
  std::string expected = "Author=";
  // Seven bytes of "Author=" and 3,495,251 characters of three bytes make exactly 10 MiB. The
  // first block boundary falls between two characters, the second after a character's first byte
  // and the third after its second, so both ways of cutting one are met.
  while (bytes.size() < kTenMebibytes) {
    bytes += "\xE3\x81\x82";  // U+3042
    expected += "\x82\xA0";   // the same in Shift-JIS
  }
  bytes += "\r";
  const TTempFile file(bytes);
  TFakeMainView main(file.Path());
  TCheckRun run;
  run.FormCreate(main);
  // An ASSERT, since the lines below index the first element.
  ASSERT_EQ(run.SourceLines().size(), 1u);
  EXPECT_EQ(run.SourceLines()[0].size(), expected.size());
  // Compared inside EXPECT_TRUE, so that a failure does not print two texts of several megabytes.
  EXPECT_TRUE(run.SourceLines()[0] == expected);
  ASSERT_EQ(main.Panes[TPane::Conform].size(), 1u);
  // The pane shows the line in UTF-8, three bytes a character, where SourceLines holds Shift-JIS:
  // the file's bytes less the carriage return, plus the five of the number prefix.
  EXPECT_EQ(main.Panes[TPane::Conform][0].size(), bytes.size() - 1 + 5) << "\"  1: \" and the line";
}

TEST(StrangeContents, HundredThousandCarriageReturnsGiveAsManyEmptyLines) {
  const TTempFile file(std::string(100000, '\r'));
  TFakeMainView main(file.Path());
  TCheckRun run;
  run.FormCreate(main);
  EXPECT_EQ(run.SourceLines().size(), 100000u);
  EXPECT_TRUE(std::all_of(run.SourceLines().begin(), run.SourceLines().end(),
                          [](const TNarrowText& line) { return line.empty(); }));
  const auto& source = main.Panes[TPane::Source];
  ASSERT_EQ(source.size(), 100000u);
  EXPECT_EQ(source.front(), "  1: ");
  // Numbers are padded with blanks to three places, so 999 is the last to fit; longer ones widen
  // the prefix and are not cut.
  EXPECT_EQ(source[998], "999: ");
  EXPECT_EQ(source.back(), "100000: ");
  EXPECT_TRUE(main.Panes[TPane::Conform].empty());
  EXPECT_TRUE(main.Panes[TPane::Ignore].empty());
  EXPECT_TRUE(main.Panes[TPane::Duplicate].empty());
  EXPECT_EQ(main.Panes[TPane::Missing], AllNamesMissing());
}

TEST(StrangeContents, RandomBinaryGivesOneLinePerCarriageReturnAndEachNameOnce) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(4004);
  std::string bytes(std::size_t{3} << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  // Some reference keys among the noise, so that the sorting has work to do.
  const auto& names = BuiltInReferenceNames();
  for (std::size_t i = 0; i < 200; ++i) {
    // The leading carriage return ends the noise before the name, so that the name starts a line
    // of its own. A later insertion may still overwrite an earlier one.
    const std::string line = "\r" + names[random() % names.size()] + "=x\r";
    bytes.replace(random() % (bytes.size() - line.size()), line.size(), line);
  }
  const TTempFile file(bytes);

  std::vector<TNarrowText> inMemory;
  ReadLanguageBytes(bytes, [&](TNarrowText&& line) { inMemory.push_back(std::move(line)); });
  const std::vector<TNarrowText> fromFile = LinesOfFile(file.Path());
  // Counted after the insertions, which add carriage returns and may overwrite others. Bytes after
  // the last one make no line.
  EXPECT_EQ(fromFile.size(),
            static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r')));
  EXPECT_TRUE(fromFile == inMemory) << "reading in blocks changes no line";
  // Among 3 MiB of random bytes some 12,000 are zero, yet none may reach a line.
  EXPECT_TRUE(std::none_of(fromFile.begin(), fromFile.end(), [](const TNarrowText& line) {
    return line.find('\0') != TNarrowText::npos;
  }));

  TFakeMainView main(file.Path());
  TCheckRun run;
  run.FormCreate(main);
  EXPECT_TRUE(run.SourceLines() == fromFile);
  // Each name is either given (once conformed) or missing, never both.
  std::size_t found = 0;
  for (const TItem& item : run.Items().Entries()) {
    const bool listedMissing = std::count(main.Panes[TPane::Missing].begin(),
                                          main.Panes[TPane::Missing].end(), item.Name + "=") == 1;
    // Exactly one of the two must hold. A missing name listed twice fails as well, since its count
    // is then not 1.
    EXPECT_NE(item.Found, listedMissing) << item.Name;
    found += item.Found;
  }
  // Without this the test would pass even if no inserted key were recognised.
  EXPECT_GT(found, 0u);
  // The sum also catches what the loop cannot see: a line in the Missing pane that belongs to no
  // item.
  EXPECT_EQ(found + main.Panes[TPane::Missing].size(), names.size());
}

}  // namespace
}  // namespace kestrine
