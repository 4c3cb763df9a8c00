// kestrine-lint.toml: settings kept with a project, found from the current
// folder upward, overridden by the command line, refused with their place.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lint_fixtures.h"
#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

// Creates the folders on the way and replaces an existing file. Binary mode keeps "\r\n" and "\r"
// as given, and the temporary stream is closed at the end of the statement, so the program started
// next reads the whole file.
void Write(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs kestrine-lint in folder.
TLintResult RunLintIn(const std::string& folder, const std::vector<std::string>& args) {
  // The child inherits the working folder, which is where the search for the project file begins.
  // It belongs to the whole process, so it is put back before the result is returned.
  char* const here = getcwd(nullptr, 0);
  EXPECT_EQ(chdir(folder.c_str()), 0) << folder;
  TLintResult result = RunLint(args);
  EXPECT_EQ(chdir(here), 0);
  std::free(here);
  return result;
}

// A project: its file at the top, language files in lang/, a folder below.
struct TProject {
  // Members are initialized in the order they are declared: Root needs Top, and Below needs Root.
  // Top also has to live as long as the project, as it owns the temporary folder.
  TTempFile Top{""};
  std::string Root = Top.Folder();
  std::string Below = Root + "/sub/deeper";
  TProject() {
    // This file has all the keys and one more line, 374, whose key is not in the key list. It is
    // the one finding that the tests below turn on and off through fail-on.
    Write(Root + "/lang/messages.deu", CompleteLanguageFile() + "Nope=1\r\n");
    Write(Root + "/lang/messages.fra", CompleteLanguageFile());
    Write(Root + "/lang/.messages.hidden", "");
    Write(Root + "/lang/messages.eng", "Author=The team\r\nTarget=Kestrine\r\n");
    // The first pattern matches messages.deu and the second messages.fra. messages.eng matches
    // neither, so it serves as the reference for the texts and is not checked itself.
    Write(Root + "/kestrine-lint.toml",
          "# the settings of the project\n"
          "format = \"summary\"\n"
          "texts-from = \"lang/messages.eng\"\n"
          "fail-on = [\"missing\", \"duplicate\"]\n"
          "files = [\"lang/messages.d*\", \"lang/messages.*a\"]\n"
          "[width]\n"
          "\"CS_*\" = 40\n"
          "\"Launch_*\" = \"reference\"\n");
    // Two folders below the top, which is why the paths expected from a run here begin with
    // "../../".
    std::filesystem::create_directories(Below);
  }
};

TEST(LintProject, IsFoundAboveAndItsPathsAreFromItsFolder) {
  const TProject project;
  const TLintResult result = RunLintIn(project.Below, {});
  // Only the ignored key of messages.deu, which fail-on leaves out.
  EXPECT_EQ(result.Status, 0) << result.Err;
  // The patterns' files, sorted.
  EXPECT_EQ(result.Out.find("../../lang/messages.deu: 374 lines"), 0u) << result.Out;
  // The line break in front requires the path to start a line, as a file's own summary does.
  EXPECT_NE(result.Out.find("\n../../lang/messages.fra: 373 lines"), std::string::npos)
      << result.Out;
  EXPECT_EQ(result.Out.find("hidden"), std::string::npos);
  EXPECT_NE(result.Out.find("texts against \"../../lang/messages.eng\""), std::string::npos);
}

// Each argument replaces a setting of the project: text for summary, ignored for missing and
// duplicate, and one file for the two patterns. The ignored key therefore counts now and the
// status changes from 0 to 1.
TEST(LintProject, TheCommandLineOverridesIt) {
  const TProject project;
  const TLintResult result =
      RunLintIn(project.Below, {"--format=text", "--fail-on=ignored", "../../lang/messages.deu"});
  EXPECT_EQ(result.Status, 1);
  EXPECT_NE(result.Out.find("../../lang/messages.deu:374: ignored: key 'Nope'"), std::string::npos)
      << result.Out;
  // messages.fra is matched by the project's files, so its absence shows that a FILE argument
  // replaces that list and does not add to it.
  EXPECT_EQ(result.Out.find("messages.fra"), std::string::npos);
}

TEST(LintProject, TheSearchStopsAtAFolderWithGitAndConfigOptionsChooseOrRefuse) {
  const TProject project;
  // The folder lies between Below and the project file. The search goes from sub/deeper to sub and
  // ends there, so the settings one level higher are not found and no file is named. An empty
  // folder is enough.
  std::filesystem::create_directories(project.Root + "/sub/.git");
  const TLintResult stopped = RunLintIn(project.Below, {});
  EXPECT_EQ(stopped.Status, 2);
  EXPECT_EQ(stopped.Err.rfind("kestrine-lint: FILE is required", 0), 0u) << stopped.Err;

  // --config reaches the file that the search did not. Its own path is taken from the current
  // folder, while the paths written inside it still count from the folder it lies in.
  const TLintResult chosen =
      RunLintIn(project.Below, {"--config=../../kestrine-lint.toml", "--format=summary"});
  EXPECT_EQ(chosen.Status, 0) << chosen.Err;
  EXPECT_NE(chosen.Out.find("../../lang/messages.fra: 373 lines"), std::string::npos);

  // Run at the top, where the project file lies in the current folder itself, so that nothing but
  // --no-config can keep it out. The missing "texts against" shows that texts-from was not read.
  const TLintResult none = RunLintIn(project.Root, {"--no-config", "lang/messages.fra"});
  EXPECT_EQ(none.Status, 0);
  EXPECT_EQ(none.Out.find("texts against"), std::string::npos) << none.Out;
}

// All three origins occur: the format comes from the command line although the project sets one,
// fail-on comes from the project, and the baseline is a default. The files are those found by the
// patterns, not the patterns, and paths are shown from the current folder.
TEST(LintProject, PrintConfigTellsEachSettingAndWhereItComesFrom) {
  const TProject project;
  const TLintResult result = RunLintIn(project.Below, {"--print-config", "--format=json"});
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(
      result.Out,
      "project file = ../../kestrine-lint.toml\n"
      "format = json  (from command line)\n"
      "reference = (none)  (default)\n"
      "texts-from = ../../lang/messages.eng  (from ../../kestrine-lint.toml)\n"
      "texts-was = (none)  (default)\n"
      "baseline = (none)  (default)\n"
      "fail-on = missing,duplicate  (from ../../kestrine-lint.toml)\n"
      "files = ../../lang/messages.deu ../../lang/messages.fra  (from "
      "../../kestrine-lint.toml)\n"
      "width = \"CS_*\" = 40, \"Launch_*\" = \"reference\"  (from ../../kestrine-lint.toml)\n");
}

TEST(LintProject, AFaultEndsWithStatus2AndItsPlaceBeforeAnyFileIsChecked) {
  const TTempFile folder("");
  const std::string& f = folder.Folder();
  // Toml is the whole project file. Error is the start of the message after the program's name,
  // with line and column counted from 1: in files = ["a", 2] the number stands at column 15. Rows
  // that stop after the place, for an open string and a key given twice, leave the wording open.
  const struct {
    const char* Toml;
    const char* Error;
  } rows[] = {
      {"format = \"text\"\nfrom = \"x\"\n", "kestrine-lint.toml:2:1: unknown key \"from\"\n"},
      {"texts-from = 3\n", "kestrine-lint.toml:1:14: texts-from must be a string\n"},
      {"files = \"lang/*\"\n", "kestrine-lint.toml:1:9: files must be an array of strings\n"},
      {"files = [\"a\", 2]\n", "kestrine-lint.toml:1:15: files must be an array of strings\n"},
      {"fail-on = [\"missing\", \"notes\"]\n",
       "kestrine-lint.toml:1:23: fail-on: unknown kind \"notes\"\n"},
      {"format = \"xml\"\n", "kestrine-lint.toml:1:10: format: unknown format \"xml\"\n"},
      {"format = \"text\n", "kestrine-lint.toml:1:15: "},
      {"format = \"text\"\nformat = \"json\"\n", "kestrine-lint.toml:2:"},
      {"width = 40\n",
       "kestrine-lint.toml:1:9: width must be a table of key patterns and widths, as [width]\n"},
      {"[width]\n\"CS_*\" = 4\n\"*_Title\" = -1\n",
       "kestrine-lint.toml:3:13: width: \"*_Title\" = -1: a width is 0 cells or more\n"},
      {"[width]\n\"*_Title\" = 2.5\n",
       "kestrine-lint.toml:2:13: width: \"*_Title\" must be a number of cells or \"reference\"\n"},
      {"[width]\n\"*_Title\" = \"wide\"\n",
       "kestrine-lint.toml:2:13: width: \"*_Title\" must be a number of cells or \"reference\"\n"},
      {"[width]\n\"*_Title\" = \"24\"\n",
       "kestrine-lint.toml:2:13: width: \"*_Title\" must be a number of cells or \"reference\"\n"},
      // Line only: the rule is the setting's with another's, not a value's.
      {"[width]\n\"CS_*\" = 4\n\"*_Title\" = \"reference\"\n",
       "kestrine-lint.toml:3: width: \"*_Title\" = \"reference\" needs texts-from: the reference "
       "translation whose texts give the widths\n"},
  };
  for (const auto& row : rows) {
    // Each row replaces the file of the row before it, so the rows do not affect one another.
    Write(f + "/kestrine-lint.toml", row.Toml);
    // "-" supplies a FILE, so that a missing argument cannot be the reason for status 2.
    const TLintResult result = RunLintIn(f, {"-"});
    EXPECT_EQ(result.Status, 2) << row.Toml;
    EXPECT_EQ(result.Out, "") << row.Toml;
    // The program runs in the file's own folder, so the message names the project file without any
    // folder in front.
    EXPECT_EQ(result.Err.rfind(std::string("kestrine-lint: ") + row.Error, 0), 0u)
        << row.Toml << result.Err;
  }
}

}  // namespace
}  // namespace kestrine::testing
