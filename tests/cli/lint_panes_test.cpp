// --format=panes and the panes of --format=json against the check run of the
// core, which the window runs: the same file must show the same lines.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "captions.h"
#include "check_run.h"
#include "fake_main_view.h"
#include "lint_fixtures.h"
#include "lint_process.h"
#include "shown_text.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

// Ties a pane of the window to the caption that the text output prints over it and to its key in
// the JSON output.
struct TPaneOrder {
  TPane Pane;
  const char* Caption;
  const char* JsonName;
};
// The order is that of the panes in the text output, which is compared as a whole, so moving a row
// breaks the test. In JSON the panes are looked up by name and their order does not matter.
constexpr TPaneOrder kPaneOrder[] = {
    {TPane::Source, SourceCaption, "source"},
    {TPane::Conform, ConformCaption, "conformed"},
    {TPane::Missing, MissingCaption, "missing"},
    {TPane::Ignore, IgnoreCaption, "ignored"},
    {TPane::Duplicate, DuplicateCaption, "duplicate"},
};

// Builds the text that --format=panes should print from what the fake window was given. A pane
// without lines still gets its heading.
std::string RenderedPanes(TFakeMainView& main) {
  std::string text;
  for (const auto& pane : kPaneOrder) {
    text += std::string("== ") + pane.Caption + "\n";
    for (const auto& line : main.Panes[pane.Pane]) text += line + "\n";
  }
  return text;
}

class LintPanesTest : public ::testing::TestWithParam<TLintFixture> {};

TEST_P(LintPanesTest, ShowsWhatTheCheckRunShows) {
  const TTempFile file(GetParam().Bytes);
  TFakeMainView main(file.Path());
  TCheckRun run;
  // This run fills main.Panes, the source of every expectation below, so it must come before
  // RenderedPanes.
  run.FormCreate(main);
  const std::string expected = RenderedPanes(main);

  const TLintResult byPath = RunLint({"--format=panes", file.Path()});
  EXPECT_EQ(byPath.Out, expected);
  EXPECT_EQ(byPath.Err, "");
  // Lines in the source and conformed panes are no findings. A line in one of the other three
  // gives status 1, as no --fail-on narrows the kinds here.
  EXPECT_EQ(byPath.Status, main.Panes[TPane::Missing].empty() &&
                                   main.Panes[TPane::Ignore].empty() &&
                                   main.Panes[TPane::Duplicate].empty()
                               ? 0
                               : 1);

  // Standard input is read to its end by the same rules.
  const TLintResult byInput = RunLint({"--format=panes", "-"}, GetParam().Bytes);
  EXPECT_EQ(byInput.Out, expected);

  // JSON holds each line's exact text, which the window shows with its
  // control characters as symbols.
  const TLintResult json = RunLint({"--format=json", file.Path()});
  const auto document = nlohmann::json::parse(json.Out);
  const auto& panes = document.at("files").at(0).at("panes");
  for (const auto& pane : kPaneOrder) {
    std::vector<std::string> shown;
    for (const auto& line : panes.at(pane.JsonName)) {
      // The fake window holds lines with symbols already in place, so the exact text from JSON
      // goes through ShowControls before the two are compared.
      shown.push_back(ShowControls(line.get<std::string>()));
    }
    EXPECT_EQ(shown, main.Panes[pane.Pane]) << pane.JsonName;
  }
}

// The fixture's name ends the test's name, so names must be unique and hold letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, LintPanesTest, ::testing::ValuesIn(PaneFixtures()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LintPanes, ALineHoldingALineFeedIsPrintedOnOneLine) {
  // The bytes C0 8A are an overlong two-byte form of the line feed: the low bits 00000 and 001010
  // join to 0x0A. The file thus holds no plain 0x0A byte, yet its decoded text has a line feed.
  // The literal is split because "b" would otherwise be read as another hex digit of \x8A.
  const std::string bytes =
      "Author=a\xC0\x8A"
      "b\r";
  const TTempFile file(bytes);

  const TLintResult panes = RunLint({"--format=panes", file.Path()});
  const std::string shown = "  1: Author=a\u240Ab\n";
  // The search from position 3 passes over the first heading and stops at the second, so the part
  // compared is exactly the source pane.
  EXPECT_EQ(panes.Out.substr(0, panes.Out.find("== ", 3)),
            std::string("== ") + SourceCaption + "\n" + shown);
  // The "== " at the end requires the next heading to follow at once, so the pane holds this one
  // line and no second half of it.
  EXPECT_NE(panes.Out.find(std::string("== ") + ConformCaption + "\n" + shown + "== "),
            std::string::npos)
      << panes.Out;

  const TLintResult json = RunLint({"--format=json", file.Path()});
  const auto document = nlohmann::json::parse(json.Out);
  // Here the line feed stays as it is within one array element; a line split in two would give two
  // elements.
  EXPECT_EQ(document.at("files").at(0).at("panes").at("source"),
            nlohmann::json::array({"  1: Author=a\nb"}));
}

TEST(LintPanes, AnUnreadableFilePrintsNoPanes) {
  // The file is made for the sake of its folder, which is new and so has nothing called "absent"
  // in it.
  const TTempFile folder("");
  const TLintResult result = RunLint({"--format=panes", folder.Folder() + "/absent"});
  EXPECT_EQ(result.Status, 2);
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(result.Err, "kestrine-lint: Cannot open file \"" + folder.Folder() +
                            "/absent\". No such file or directory.\n");
}

}  // namespace
}  // namespace kestrine::testing
