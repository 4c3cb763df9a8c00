// The project file's [width] table: each conformed key's text measured in the
// cells of the device, a byte of its Shift-JIS text each, against the budget
// of the most specific pattern that names the key.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

// A project in a folder of its own: the key list, the file checked, and the
// project file with the lines given.
struct TWidthProject {
  // The key list must stay the first member: members are initialised in the order they are
  // declared, and the folder, from which the two other paths are made, is taken from it.
  TTempFile KeyList;
  std::string Folder = KeyList.Folder();
  std::string Project = Folder + "/kestrine-lint.toml";
  std::string File = Folder + "/messages.jpn";

  // Writes the three files side by side, so that the project file can name the key list without a
  // folder.
  TWidthProject(const std::string& keyList, const std::string& file, const std::string& toml)
      : KeyList(keyList, "keys.eng") {
    // Each stream is a temporary that ends with its statement, so the file is closed and complete
    // before the tool runs. Binary mode keeps the CR LF pairs as given on every platform.
    std::ofstream(File, std::ios::binary) << file;
    std::ofstream(Project, std::ios::binary) << "reference = \"keys.eng\"\n" << toml;
  }

  // Takes the arguments by value because it adds to them: the project file goes in front and the
  // file checked at the end.
  TLintResult Run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--no-color", "--config=" + Project});
    args.push_back(File);
    return RunLint(args);
  }
};

// The one width finding's budget and cells in the JSON report, if any.
std::optional<std::pair<int, int>> WidthOf(const TLintResult& result) {
  // This is a copy of the findings, not a reference to them; the parsed report is a temporary and
  // is gone after this statement.
  const json findings = json::parse(result.Out).at("files").at(0).at("findings");
  for (const json& finding : findings) {
    if (finding.at("kind") == "width") {
      return std::make_pair(finding.at("budget").get<int>(), finding.at("cells").get<int>());
    }
  }
  return std::nullopt;
}

// Each row sets one text against one budget. Where a character is not in Shift-JIS, what counts is
// the byte of its replacement: é becomes e and makes 1 cell, while 😀x becomes ?x and makes 2.
TEST(LintWidth, CountsTheCellsOfTheShiftJisText) {
  const struct {
    const char* Name;
    const char* Text;
    int Budget;
    int Cells;         // 0: it fits
    // Null means that the row says nothing about notes, not that there must be none. The tab's
    // column 11 counts the key too: "CS_Title=" takes 9 columns and the "a" the tenth.
    const char* Note;  // the note the text has too
  } rows[] = {
      {"half-width kana, one cell each", "ｱｲｳｴｵｶｷｸｹｺ", 9, 10, nullptr},
      {"half-width kana that fit", "ｱｲｳｴｵｶｷｸｹｺ", 10, 0, nullptr},
      {"full-width kana, two cells each", "アイウエオカ", 11, 12, nullptr},
      {"Greek is two cells a letter", "Ωα", 3, 4, nullptr},
      {"the yen sign and the backslash are one byte each", "¥\\", 1, 2, nullptr},
      {"é becomes e", "é", 0, 1, "is not in Shift-JIS"},
      {"€ becomes ?", "€", 0, 1, "is not in Shift-JIS"},
      {"a character past U+FFFF is one ?", "😀x", 1, 2, "four-byte UTF-8 sequence"},
      {"a tab is dropped and counts nothing", "a\tb", 2, 0, "tab at column 11 is dropped"},
      {"a budget of 0 takes an empty text", "", 0, 0, nullptr},
      {"a budget of 0 refuses one letter", "a", 0, 1, nullptr},
      {"a \"=\" in the text is text", "a=b", 2, 3, nullptr},
  };
  for (const auto& row : rows) {
    // The key list holds CS_Title alone, so no key is missing and nothing but a width finding is
    // at stake in the status.
    const TWidthProject project("CS_Title=Title\r\n", std::string("CS_Title=") + row.Text + "\r\n",
                                "[width]\n\"CS_Title\" = " + std::to_string(row.Budget) + "\n");
    const TLintResult result = project.Run({"--format=json"});
    // A text too wide does not fail the run by default, so the status is 0 in the rows with a
    // finding as well.
    EXPECT_EQ(result.Status, 0) << row.Name << result.Err;
    const auto width = WidthOf(result);
    if (row.Cells == 0) {
      EXPECT_FALSE(width) << row.Name << result.Out;
    } else {
      // Compares budget and cells at once; a result without a width finding is unequal to any pair
      // and fails here too.
      EXPECT_EQ(width, std::make_pair(row.Budget, row.Cells)) << row.Name << result.Out;
    }
    if (row.Note) {
      EXPECT_NE(result.Out.find(row.Note), std::string::npos) << row.Name << result.Out;
    }
  }
}

// Specific means the number of characters in a pattern that are neither "*" nor "?": "CS_T?tle"
// has 7 and beats the 6 of "*_Title".
TEST(LintWidth, TheMostSpecificPatternWinsThenFewerStarsThenTheFirst) {
  // Every text is 5 cells and the largest budget 4, so each key is found whichever pattern wins,
  // and the budget reported tells which one did. For CS_Help, "C*S*" and "CS*" tie at 2 characters
  // and the single star decides. For Launch_Go, "L*o" and "*Go" tie in both counts, so the earlier
  // line does.
  const TWidthProject project(
      "CS_Title=a\r\nCS_Help=a\r\nLaunch_Go=a\r\nOther=a\r\n",
      "CS_Title=12345\r\nCS_Help=12345\r\nLaunch_Go=12345\r\nOther=12345\r\n",
      "[width]\n"
      "\"*\" = 1\n"         // 0 characters: loses to every other
      "\"*_Title\" = 2\n"   // 6
      "\"CS_T?tle\" = 3\n"  // 7: wins for CS_Title
      "\"C*S*\" = 4\n"      // 2 characters, 2 stars
      "\"CS*\" = 0\n"       // 2 characters, 1 star: wins for CS_Help
      "\"L*o\" = 1\n"       // 2 characters, 1 star, first: wins for Launch_Go
      "\"*Go\" = 4\n");
  const TLintResult result = project.Run({"--format=json"});
  // Stops the test here, because the output of a failed run might not parse.
  ASSERT_EQ(result.Status, 0) << result.Err;
  const json findings = json::parse(result.Out).at("files").at(0).at("findings");
  std::vector<std::pair<std::string, int>> budgets;
  for (const json& finding : findings) {
    // Every finding is read as having a budget, so the file must give every key once and cause no
    // finding of another kind.
    budgets.emplace_back(finding.at("key"), finding.at("budget"));
  }
  EXPECT_EQ(budgets, (std::vector<std::pair<std::string, int>>{
                         {"CS_Title", 3}, {"CS_Help", 0}, {"Launch_Go", 1}, {"Other", 1}}))
      << result.Out;
}

// The budget "reference" stands for a width of its own for each key, so one pattern can hold every
// text to the length of its original.
TEST(LintWidth, AReferenceBudgetIsTheReferencesTextCountedTheSameWay) {
  const TWidthProject project("CS_Title=a\r\nCS_Help=a\r\nCS_Gone=a\r\n",
                              "CS_Title=アイウ\r\nCS_Help=ab\r\nCS_Gone=abcdef\r\n",
                              "texts-from = \"texts.eng\"\n[width]\n\"CS_*\" = \"reference\"\n");
  // CS_Title's reference is 5 cells; CS_Help's 2; CS_Gone has none, and no
  // budget.
  std::ofstream(project.Folder + "/texts.eng", std::ios::binary)
      << "CS_Title=ｱｲｳΩ\r\nCS_Help=\xC3\xA9\t\xC3\xA9\r\n";
  // The texts are written before this run because the project file names them. ｱｲｳΩ is 3 + 2 = 5
  // cells, fewer than the 6 of アイウ. The other reference is é, a tab and é: the tab is dropped and
  // each é becomes e, which leaves 2, just enough for "ab".
  const TLintResult result = project.Run({});
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_NE(result.Out.find(":1: width: text is 6 cells wide; CS_Title allows 5, the reference's "
                            "width (\"CS_*\" = \"reference\", " +
                            project.Project + " line 4)\n"),
            std::string::npos)
      << result.Out;
  EXPECT_EQ(result.Out.find(":2: width:"), std::string::npos) << result.Out;
  EXPECT_EQ(result.Out.find(":3: width:"), std::string::npos) << result.Out;
}

// A pattern that names no key is likely a slip in the project file, so it is reported there with
// its line but leaves the status at 0. Case counts: "cs_title" does not match CS_Title.
TEST(LintWidth, APatternThatMatchesNoKeyIsNamedOnceWithItsLine) {
  const TWidthProject project("CS_Title=a\r\n", "CS_Title=abc\r\n",
                              "[width]\n\"CS_*\" = 10\n\"Foo*\" = 3\n\"cs_title\" = 1\n");
  const TLintResult result = project.Run({"--format=summary"});
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err,
            "kestrine-lint: " + project.Project + ":4: width: \"Foo*\" matches no key\n" +
                "kestrine-lint: " + project.Project + ":5: width: \"cs_title\" matches no key\n");
}

// One finding through every format, the kind counted only where the project
// file gives budgets, and --fail-on naming it.
TEST(LintWidth, EveryFormatShowsItAndFailOnNamesIt) {
  // CS_Help has 2 cells but no pattern names it, so it has no budget and CS_Title's finding stays
  // the only one.
  const TWidthProject project("CS_Title=a\r\nCS_Help=a\r\n", "CS_Title=abcdefgh\r\nCS_Help=Ω\r\n",
                              "[width]\n\"*_Title\" = 6\n");
  const std::string message =
      "text is 8 cells wide; CS_Title allows 6 (\"*_Title\" = 6, " + project.Project + " line 3)";
  // Runs the tool again for each format on the same project, so the same message can be looked for
  // in all of them.
  const auto run = [&](const std::string& format) { return project.Run({"--format=" + format}); };

  const TLintResult text = run("text");
  EXPECT_EQ(text.Status, 0);
  EXPECT_NE(text.Out.find(project.File + ":1: width: " + message + "\n"), std::string::npos)
      << text.Out;
  EXPECT_NE(text.Out.find("0 ignored, 0 duplicate, 1 width;"), std::string::npos) << text.Out;
  EXPECT_NE(run("summary").Out.find(", 1 width;"), std::string::npos);

  const json file = json::parse(run("json").Out).at("files").at(0);
  // The finding is compared as a whole. Its column is null because the width belongs to the text
  // and not to one place in it.
  EXPECT_EQ(file.at("findings").at(0), json({{"budget", 6},
                                             {"cells", 8},
                                             {"column", nullptr},
                                             {"key", "CS_Title"},
                                             {"kind", "width"},
                                             {"line", 1},
                                             {"message", message}}));
  EXPECT_EQ(file.at("summary").at("width"), 1);

  const json result = json::parse(run("sarif").Out).at("runs").at(0).at("results").at(0);
  EXPECT_EQ(result.at("ruleId"), "width");
  EXPECT_EQ(result.at("level"), "warning");
  EXPECT_EQ(result.at("message").at("text"), message);
  // Budget and cells are given as numbers besides the message, so a reader of the log need not
  // parse the words.
  EXPECT_EQ(result.at("properties"), json({{"budget", 6}, {"cells", 8}}));

  EXPECT_NE(run("github").Out.find("::warning file=" + project.File +
                                   ",line=1,title=Text wider than its budget::"),
            std::string::npos);
  const std::string html = run("html").Out;
  EXPECT_NE(html.find("<th>width</th>"), std::string::npos);
  EXPECT_NE(html.find("<td class=\"count\" data-kind=\"width\">1</td>"), std::string::npos);

  // The same project ended with 0 above; naming the kind is what turns its finding into a failure.
  const TLintResult failing = project.Run({"--fail-on=width"});
  EXPECT_EQ(failing.Status, 1) << failing.Err;
  EXPECT_NE(failing.Out.find(":1: width: " + message), std::string::npos);

  // Without budgets, the kind is neither found nor counted.
  const TLintResult none =
      RunLint({"--no-config", "--reference=" + project.KeyList.Path(), project.File});
  // Even a count of 0 would put the word in the summary, so its absence shows that the kind is
  // left out altogether.
  EXPECT_EQ(none.Out.find("width"), std::string::npos) << none.Out;
}

}  // namespace
}  // namespace kestrine::testing
