// kestrine-lint --format=panes against the real window: after checking the same
// file, the program prints exactly the labels and lines of the window's five
// panes.
#include <QLabel>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lint_fixtures.h"
#include "lint_process.h"
#include "temp_file.h"
#include "window_harness.h"

namespace kestrine::testing {
namespace {

std::string Utf8(const QString& text) {
  return text.toStdString();
}

// What kestrine-lint must print: each pane's label, then its lines.
std::string WindowPanes(const TMain& main) {
  // The table below points into texts, so texts has to stay alive until the loop is done.
  const TPaneTexts texts = PaneTexts(main);
  // The order of the rows is part of the comparison: it must match the order in which the program
  // prints its panes.
  const std::pair<const QLabel*, const std::string*> panes[] = {
      {main.SourceLbl, &texts.Source},       {main.ConformLbl, &texts.Conform},
      {main.MissingLbl, &texts.Missing},     {main.IgnoreLbl, &texts.Ignore},
      {main.DuplicateLbl, &texts.Duplicate},
  };
  std::string shown;
  for (const auto& [label, lines] : panes) {
    shown += "== " + Utf8(label->text()) + "\n";
    // Pane text has no line break after its last line, so one is added here. An empty pane gives
    // its label alone, not a blank line.
    if (!lines->empty()) shown += *lines + "\n";
  }
  return shown;
}

std::vector<TLintFixture> FixturesAndExamples() {
  std::vector<TLintFixture> fixtures = PaneFixtures();
  for (const char* example : {"messages.eng", "messages.faulty"}) {
    // Binary mode keeps CR LF pairs as they are on every system.
    std::ifstream in(std::string(KESTRINE_EXAMPLES_DIR) + "/" + example, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An example that cannot be opened ends up here with empty Bytes. The list is built outside
    // any test body, so the test itself has to notice that.
    fixtures.push_back({example, bytes.str()});
  }
  return fixtures;
}

class CliAgreementTest : public ::testing::TestWithParam<TLintFixture> {
 protected:
  static void SetUpTestSuite() { EnsureWindowApplication(); }
};

TEST_P(CliAgreementTest, PanesFormatPrintsWhatTheWindowShows) {
  // Only the fixture named EmptyFile may be empty. Without this check a missing example would be
  // compared as an empty file, and both sides could agree without testing anything.
  ASSERT_FALSE(GetParam().Bytes.empty() && std::string(GetParam().Name) != "EmptyFile")
      << "example file not found";
  const TTempFile file(GetParam().Bytes);
  const TWindowRun window = OpenWindow({TDialogAnswer::Type, file.Path()});
  ASSERT_TRUE(window.ErrorBoxes.empty());

  const TLintResult lint = RunLint({"--format=panes", file.Path()});
  // Compares the whole output at once, so a difference in pane order, labels or line breaks fails
  // too.
  EXPECT_EQ(lint.Out, WindowPanes(*window.Main));
  EXPECT_EQ(lint.Err, "");
}

INSTANTIATE_TEST_SUITE_P(Files, CliAgreementTest, ::testing::ValuesIn(FixturesAndExamples()),
                         [](const auto& info) {
                           std::string name = info.param.Name;
                           for (char& c : name) {
                             // Test names allow no dots: "messages.eng" becomes "messages_eng".
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace kestrine::testing
