/*
 * Runs the whole check against a fake main view and compares what ends up in its panes, labels and
 * captions. Each test gives the view the path its file dialog will answer with, usually that of a
 * temporary file written from the test's bytes, or nothing for a cancelled dialog. One call to
 * FormCreate then does all the work, and the results are read back from the view. The cancelled
 * and failing runs also pin down the order of the steps, by what had already changed when the run
 * stopped.
 */
#include "check_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_in_names.h"
#include "fake_main_view.h"
#include "file_error.h"
#include "temp_file.h"

namespace kestrine {
namespace {

using testing::Joined;
using testing::TFakeMainView;
using testing::TTempFile;

// Every reference name but the given ones, each followed by "=".
std::vector<std::string> MissingExcept(const std::vector<std::string>& given) {
  // Keeps the order of the reference names, which the missing pane must follow as well. A given
  // name that is not a reference name has no effect here.
  std::vector<std::string> missing;
  for (const auto& name : BuiltInReferenceNames()) {
    bool isGiven = false;
    for (const auto& g : given) isGiven = isGiven || g == name;
    if (!isGiven) missing.push_back(name + "=");
  }
  return missing;
}

// Source, Conform, Ignore and Duplicate are written out in full. GivenNames holds the reference
// names the file does contain, without "=", because listing the missing ones in each row would
// bury the case.
struct TPanesCase {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Source, Conform, Ignore, Duplicate;
  std::vector<std::string> GivenNames;  // the missing pane lists all others
};

// Lets GoogleTest show a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const TPanesCase& c, std::ostream* out) {
  *out << c.Name;
}

class CheckRunPanesTest : public ::testing::TestWithParam<TPanesCase> {};

TEST_P(CheckRunPanesTest, FillsThePanes) {
  const TPanesCase& c = GetParam();
  const TTempFile file(c.Bytes);
  TFakeMainView main(file.Path());
  // A fresh run and a fresh view for each row, so no pane carries lines over from another case.
  TCheckRun run;
  run.FormCreate(main);
  EXPECT_EQ(Joined(main.Panes[TPane::Source]), Joined(c.Source));
  EXPECT_EQ(Joined(main.Panes[TPane::Conform]), Joined(c.Conform));
  EXPECT_EQ(Joined(main.Panes[TPane::Ignore]), Joined(c.Ignore));
  EXPECT_EQ(Joined(main.Panes[TPane::Duplicate]), Joined(c.Duplicate));
  // Compared as a list, entry by entry, in the order of the reference names.
  EXPECT_EQ(main.Panes[TPane::Missing], MissingExcept(c.GivenNames));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CheckRunPanesTest,
    ::testing::Values(TPanesCase{"EmptyFile", "", {}, {}, {}, {}, {}},
                      TPanesCase{"CommentsAndLinesWithoutEqualsShowOnlyAsSource",
                                 "; Author=me\r;\rjust text\r\r",
                                 {"  1: ; Author=me", "  2: ;", "  3: just text", "  4: "},
                                 {},
                                 {},
                                 {},
                                 {}},
                      TPanesCase{"EmptyKeyIsIgnored", "=x\r", {"  1: =x"}, {}, {"  1: =x"}, {}, {}},
                      TPanesCase{"LeadingBlankIsNeitherCommentNorMatch",
                                 " Author=x\r ;x=y\r",
                                 {"  1:  Author=x", "  2:  ;x=y"},
                                 {},
                                 {"  1:  Author=x", "  2:  ;x=y"},
                                 {},
                                 {}},
                      TPanesCase{"RepeatsOnLines2And5And9",
                                 "a\rTarget=1\rb\rc\rTarget=2\rd\re\rf\rTarget=3\r",
                                 {"  1: a", "  2: Target=1", "  3: b", "  4: c", "  5: Target=2",
                                  "  6: d", "  7: e", "  8: f", "  9: Target=3"},
                                 {"  2: Target=1"},
                                 {},
                                 {"2 and 5: Target=", "2 and 9: Target="},
                                 {"Target"}},
                      TPanesCase{"UnknownKeyTwiceIsIgnoredTwice",
                                 "Nope=1\rNope=2\r",
                                 {"  1: Nope=1", "  2: Nope=2"},
                                 {},
                                 {"  1: Nope=1", "  2: Nope=2"},
                                 {},
                                 {}},
                      TPanesCase{"NothingAfterEqualsConforms",
                                 "Author=\r",
                                 {"  1: Author="},
                                 {"  1: Author="},
                                 {},
                                 {},
                                 {"Author"}},
                      TPanesCase{"OnlyTextBeforeTheFirstEqualsIsTheKey",
                                 "Author=a=b\rAuthor==\r",
                                 {"  1: Author=a=b", "  2: Author=="},
                                 {"  1: Author=a=b"},
                                 {},
                                 {"1 and 2: Author="},
                                 {"Author"}},
                      TPanesCase{"CaseAndBlanksDoNotMatch",
                                 "author=x\rAuthor =x\r",
                                 {"  1: author=x", "  2: Author =x"},
                                 {},
                                 {"  1: author=x", "  2: Author =x"},
                                 {},
                                 {}},
                      // C0 8A and C0 9B are overlong forms of a line feed and an
                      // escape: they stay in the line and show as their symbols.
                      TPanesCase{"ControlCharacterInALineShowsAsASymbolOnOneRow",
                                 "Author=a\xC0\x8A"
                                 "b\r",
                                 {"  1: Author=a\u240Ab"},
                                 {"  1: Author=a\u240Ab"},
                                 {},
                                 {},
                                 {"Author"}},
                      TPanesCase{"KeyHoldingAControlCharacterComparesByteForByte",
                                 "Au\xC0\x9Bthor=x\rTarget\xC0\x8D=y\r",
                                 {"  1: Au\u241Bthor=x", "  2: Target\u240D=y"},
                                 {},
                                 {"  1: Au\u241Bthor=x", "  2: Target\u240D=y"},
                                 {},
                                 {}},
                      TPanesCase{"TextIsShownAsShiftJisTurnedBack",
                                 "Target=\xE6\x97\xA5\xE6\x9C\xAC\xC3\xA9\r",
                                 {"  1: Target=日本e"},
                                 {"  1: Target=日本e"},
                                 {},
                                 {},
                                 {"Target"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CheckRun, ShowsAllFourDigitsFromLineOneThousand) {
  std::string bytes;
  for (int i = 1; i < 1000; ++i) bytes += "x\r";
  bytes += "Author=last\r";
  const TTempFile file(bytes);
  TFakeMainView main(file.Path());
  TCheckRun run;
  run.FormCreate(main);
  // Must hold before the panes are indexed below, up to entry 998.
  ASSERT_EQ(main.Panes[TPane::Source].size(), 1000u);
  EXPECT_EQ(main.Panes[TPane::Source][6], "  7: x");
  EXPECT_EQ(main.Panes[TPane::Source][41], " 42: x");
  EXPECT_EQ(main.Panes[TPane::Source][998], "999: x");
  EXPECT_EQ(main.Panes[TPane::Conform], std::vector<std::string>{"1000: Author=last"});
}

TEST(CheckRun, ACompleteFileLeavesNothingMissingOrRepeated) {
  std::string bytes = "; every key once\r\n";
  // Lines end in CR LF here. The line feed must neither count as a line nor become part of the
  // next key, or the names would not match and the numbers would be off.
  for (const auto& name : BuiltInReferenceNames()) bytes += name + "=text\r\n";
  const TTempFile file(bytes);
  TFakeMainView main(file.Path());
  TCheckRun run;
  run.FormCreate(main);
  EXPECT_EQ(main.Panes[TPane::Conform].size(), 373u);
  EXPECT_TRUE(main.Panes[TPane::Missing].empty());
  EXPECT_TRUE(main.Panes[TPane::Ignore].empty());
  EXPECT_TRUE(main.Panes[TPane::Duplicate].empty());
  EXPECT_EQ(main.Panes[TPane::Conform].back(), "374: MemoEdit_SavingNow=text");
}

TEST(CheckRun, SetsTheCaptionsAndThePath) {
  // An empty file is enough, as the captions do not depend on what is in it.
  const TTempFile file("", "messages.eng");
  TFakeMainView main(file.Path());
  TCheckRun run;
  run.FormCreate(main);
  const std::string title = "Check for Kestrine Version 2.00 beta.10";
  // The same text is expected in three places: the application's title, the window's caption and
  // the version label.
  EXPECT_EQ(main.ApplicationTitle, title);
  EXPECT_EQ(main.Caption, title);
  EXPECT_EQ(main.Labels[TLabel::Version], title);
  EXPECT_EQ(main.Labels[TLabel::Filename], file.Path());
  EXPECT_EQ(main.Labels[TLabel::Source], "Source lines / 原本");
  EXPECT_EQ(main.Labels[TLabel::Conform], "Conformed lines / 正しい行");
  EXPECT_EQ(main.Labels[TLabel::Missing], "Missing lines / 足りない行");
  EXPECT_EQ(main.Labels[TLabel::Ignore], "Ignore lines / 無視された行");
  EXPECT_EQ(main.Labels[TLabel::Duplicate], "Duplicate lines / 重複している行");
  EXPECT_FALSE(main.QuitRequested);
}

TEST(CheckRun, CancelledDialogRequestsQuitAndFillsNothing) {
  // No path stands for a dialog that was cancelled.
  TFakeMainView main(std::nullopt);
  TCheckRun run;
  run.FormCreate(main);
  EXPECT_TRUE(main.QuitRequested);
  EXPECT_EQ(main.DialogRuns, 1);
  // Asks with count, because operator[] would add an empty label and hide whether the run had set
  // one.
  EXPECT_EQ(main.Labels.count(TLabel::Filename), 0u);
  // The panes still hold the text they started with: a cancelled run does not even clear them.
  EXPECT_EQ(main.Panes[TPane::Source], std::vector<std::string>{"SourceMemo"});
  EXPECT_EQ(main.Panes[TPane::Missing], std::vector<std::string>{"MissingMemo"});
  // No file was read, so these 373 items can only come from the built-in names.
  EXPECT_EQ(run.Items().ItemCount(), 373) << "the table is built before the dialog";
}

TEST(CheckRun, FileThatCannotBeOpenedLeavesTheOtherPanesAsDefined) {
  // Needed only for its folder: the path below then names a missing file in a folder that exists.
  const TTempFile folder("");
  const std::string path = folder.Folder() + "/no such file";
  TFakeMainView main(path);
  TCheckRun run;
  // The error leaves FormCreate and reaches the caller; the view keeps whatever was set before it.
  EXPECT_THROW(run.FormCreate(main), TFileError);
  EXPECT_EQ(main.Labels[TLabel::Filename], path);
  EXPECT_EQ(main.Labels[TLabel::Version], "Check for Kestrine Version 2.00 beta.10");
  // Empty, where a cancelled run leaves "SourceMemo": the source pane is cleared before the file
  // is opened. The other four are not touched until later, so they keep their starting text.
  EXPECT_TRUE(main.Panes[TPane::Source].empty());
  EXPECT_EQ(main.Panes[TPane::Conform], std::vector<std::string>{"ConformMemo"});
  EXPECT_EQ(main.Panes[TPane::Missing], std::vector<std::string>{"MissingMemo"});
  EXPECT_EQ(main.Panes[TPane::Ignore], std::vector<std::string>{"IgnoreMemo"});
  EXPECT_EQ(main.Panes[TPane::Duplicate], std::vector<std::string>{"DuplicateMemo"});
}

}  // namespace
}  // namespace kestrine
