// The one setup of a run that both ways in take, from a project file alone:
// the run it sets up, or why not as a value, placed where the fault is; the
// server shows it on that row without reading it back out of a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lint_fixtures.h"
#include "setup/run_setup.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

// A project file, and what is beside it: a reference that gives no key, and
// a baseline with no entries.
struct TProjectFolder {
  TTempFile Project;
  explicit TProjectFolder(const std::string& toml) : Project(toml, "kestrine-lint.toml") {
    std::ofstream(Project.Folder() + "/empty.eng").close();
    std::ofstream(Project.Folder() + "/messages.eng", std::ios::binary) << CompleteLanguageFile();
    std::ofstream(Project.Folder() + "/kestrine.baseline") << "# kestrine-lint baseline 1\n";
  }
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct TFaultCase {
  const char* Name;
  std::string Toml;
  TSetupFault Fault;
  // Where in the project file; for a fault of another file, the end of its
  // path.
  std::int64_t Line;
  std::int64_t Column;
  std::string PathEnd;
  std::string Reason;
};

class RunSetupFaultTest : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(RunSetupFaultTest, IsAValueThatSaysWhereAndWhy) {
  const TFaultCase& row = GetParam();
  const TProjectFolder folder(row.Toml);
  const TRunSetup setup = SetUpFromProjectFile(folder.Project.Path());
  ASSERT_TRUE(setup.Error.has_value());
  const TSetupError& error = *setup.Error;
  EXPECT_EQ(error.Fault, row.Fault);
  EXPECT_TRUE(EndsWith(error.Path, row.PathEnd)) << error.Path;
  EXPECT_EQ(error.Line, row.Line);
  EXPECT_EQ(error.Column, row.Column);
  EXPECT_EQ(error.Reason.rfind(row.Reason, 0), 0u) << error.Reason;
  if (row.Fault == TSetupFault::BaselineNotThereYet) {
    EXPECT_EQ(error.NamedBy, folder.Project.Path());
  }
  // Nothing half set up is left to check with; the project file is still
  // named, for the editor to show the fault on.
  EXPECT_EQ(setup.Inputs, nullptr);
  EXPECT_EQ(setup.Linter, nullptr);
  EXPECT_FALSE(setup.Baseline.has_value());
  EXPECT_EQ(setup.Settings.ProjectFilePath, folder.Project.Path());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RunSetupFaultTest,
    ::testing::Values(
        TFaultCase{"UnknownKeyOnItsLine", "# settings\nformat = \"text\"\nfrom = \"x\"\n",
                   TSetupFault::ProjectFile, 3, 1, "kestrine-lint.toml", "unknown key \"from\""},
        // The reader sees "\u00E9" for the one character: the column is the
        // file's, counted in characters.
        TFaultCase{"ColumnInCharactersPastOneBeyondAscii", "files = [\"\xC3\xA9\", 3]\n",
                   TSetupFault::ProjectFile, 1, 15, "kestrine-lint.toml",
                   "files must be an array of strings"},
        TFaultCase{"BytesThatAreNotUtf8", "format = \"\xFF\"\n", TSetupFault::ProjectFile, 1, 11,
                   "kestrine-lint.toml", "the file is not UTF-8 here"},
        TFaultCase{"AnEmptyPath", "reference = \"\"\n", TSetupFault::ProjectFile, 1, 13,
                   "kestrine-lint.toml", "reference: the value is empty; give a file's name"},
        TFaultCase{"TextsWasWithoutTextsFrom", "texts-was = \"messages.eng\"\n",
                   TSetupFault::TextsWasWithoutTextsFrom, 0, 0, "/messages.eng", ""},
        TFaultCase{"ABaselineNotThereYet", "baseline = \"later.baseline\"\n",
                   TSetupFault::BaselineNotThereYet, 0, 0, "/later.baseline", ""},
        TFaultCase{"AReferenceThatCannotBeRead", "reference = \"none.eng\"\n",
                   TSetupFault::FileNotRead, 0, 0, "/none.eng", "Cannot open file"},
        TFaultCase{"AReferenceWithoutKeys", "reference = \"empty.eng\"\n",
                   TSetupFault::InputRefused, 0, 0, "/empty.eng", "The reference file"},
        TFaultCase{"TextsAfterAGoodReference",
                   "reference = \"messages.eng\"\ntexts-from = \"none.eng\"\n",
                   TSetupFault::FileNotRead, 0, 0, "/none.eng", "Cannot open file"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RunSetup, AProjectFileLargerThanAllowedIsAFaultOfTheWholeFile) {
  const TProjectFolder folder(std::string((1 << 20) + 1, '#'));
  const TRunSetup setup = SetUpFromProjectFile(folder.Project.Path());
  ASSERT_TRUE(setup.Error.has_value());
  EXPECT_EQ(setup.Error->Fault, TSetupFault::ProjectFile);
  EXPECT_EQ(setup.Error->Line, 0);
  EXPECT_EQ(PlaceOf(*setup.Error), folder.Project.Path());
}

TEST(RunSetup, GivesTheLinterAndTheBaselineTheProjectFileNames) {
  const TProjectFolder folder(
      "texts-from = \"messages.eng\"\nbaseline = \"kestrine.baseline\"\nfail-on = []\n");
  const TRunSetup setup = SetUpFromProjectFile(folder.Project.Path());
  ASSERT_FALSE(setup.Error.has_value()) << PlaceOf(*setup.Error) << ": " << setup.Error->Reason;
  ASSERT_NE(setup.Inputs, nullptr);
  EXPECT_TRUE(setup.Inputs->Texts.has_value());
  EXPECT_NE(setup.Linter, nullptr);
  EXPECT_TRUE(setup.Baseline.has_value());
  EXPECT_EQ(setup.Settings.ProjectFilePath, folder.Project.Path());
  EXPECT_FALSE(setup.Settings.FailOn.Fails(TFindingKind::Missing));

  const TRunSetup defaults = SetUpFromProjectFile(std::nullopt);
  ASSERT_FALSE(defaults.Error.has_value());
  EXPECT_NE(defaults.Linter, nullptr);
  EXPECT_FALSE(defaults.Baseline.has_value());
  EXPECT_FALSE(defaults.Settings.ProjectFilePath.has_value());
  EXPECT_TRUE(defaults.Settings.FailOn.Fails(TFindingKind::Missing));
}

}  // namespace
}  // namespace kestrine::testing
