// --format=sarif: one SARIF 2.1.0 log for all files. (Its schema is checked by
// sarif_schema_test.sh; here, what it says.)
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "lint_fixtures.h"
#include "lint_process.h"
#include "report/file_uri.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

TEST(LintSarif, PathsBecomeUriReferencesAsTheSystemSpellsPaths) {
  constexpr auto kPosix = TPathStyle::Posix;
  constexpr auto kWindows = TPathStyle::Windows;
  const struct {
    TPathStyle Style;
    const char* Path;
    const char* Uri;
  } rows[] = {
      {kPosix, "lang/messages.jpn", "lang/messages.jpn"},
      {kPosix, "/home/a/messages.eng", "file:///home/a/messages.eng"},
      {kPosix, "a b%c:d,e#f?.test", "a%20b%25c%3Ad%2Ce%23f%3F.test"},
      {kPosix, "日本", "%E6%97%A5%E6%9C%AC"},
      {kPosix, "\xFF\x01", "%FF%01"},
      // On Linux a backslash is part of a name, and there are no drives.
      {kPosix, "back\\sl.eng", "back%5Csl.eng"},
      {kPosix, "\\lead.eng", "%5Clead.eng"},
      {kPosix, "C:/m.eng", "C%3A/m.eng"},
      {kPosix, "C:\\m.eng", "C%3A%5Cm.eng"},
      {kWindows, "C:\\lang\\messages.eng", "file:///C:/lang/messages.eng"},
      {kWindows, "C:/m.eng", "file:///C:/m.eng"},
      {kWindows, "lang\\messages.eng", "lang/messages.eng"},
      {kWindows, "\\lead.eng", "file:///lead.eng"},
      {kWindows, "a b%c:d.test", "a%20b%25c%3Ad.test"},
  };
  // In the Posix row "C:/m.eng" the colon has to be encoded, as a reference beginning with "C:"
  // would be read as having the scheme C.
  for (const auto& row : rows) EXPECT_EQ(FileUri(row.Path, row.Style), row.Uri) << row.Path;
}

TEST(LintSarif, NamesABackslashInALinuxPathAsPartOfTheName) {
#ifndef _WIN32
  const TTempFile file("Author=a\r\n", "back\\sl.eng");
  const std::string out = RunLint({"--format=sarif", file.Path()}).Out;
  // The slash in front and the quotation mark after it pin the whole last part of the path, so the
  // backslash was neither dropped nor turned into a separator. The raw text is searched; a failure
  // prints no more than its first 2000 characters.
  EXPECT_NE(out.find("/back%5Csl.eng\""), std::string::npos) << out.substr(0, 2000);
  EXPECT_EQ(out.find("back/sl.eng"), std::string::npos);
#endif
}

TEST(LintSarif, NamesTheToolAndOneRuleForEachKind) {
  // A complete file has no findings, so the rules listed here do not depend on what was found.
  const json log = json::parse(RunLint({"--format=sarif", "-"}, CompleteLanguageFile()).Out);
  EXPECT_EQ(log.at("version"), "2.1.0");
  const json& driver = log.at("runs").at(0).at("tool").at("driver");
  EXPECT_EQ(driver.at("name"), "kestrine-lint");
  EXPECT_EQ(driver.at("version"), KESTRINE_LINT_VERSION);
  std::vector<std::string> ids;
  for (const json& rule : driver.at("rules")) ids.push_back(rule.at("id"));
  // The order is compared too, because results refer to a rule by its position in this array.
  EXPECT_EQ(ids, (std::vector<std::string>{"ignored", "duplicate", "missing", "note", "empty",
                                           "placeholders", "edges", "untranslated", "inconsistent",
                                           "stale", "width", "unused-ignore"}));
  EXPECT_TRUE(log.at("runs").at(0).at("results").empty());
  EXPECT_EQ(log.at("runs").at(0).at("invocations").at(0).at("exitCode"), 0);
}

TEST(LintSarif, ResultsCarryFileLineAndTheLevelThatFailOnGives) {
  const TTempFile reference("Author=Team\r\nTarget=Kestrine %d\r\n", "messages.eng");
  const TTempFile file("Target=Kestrine %s\r\nNope=1\r\nAuthor=Team\r\n DateTimeFormat=x\r\n",
                       "messages a,b");
  const TLintResult result = RunLint(
      {"--format=sarif", "--fail-on=placeholders", "--texts-from", reference.Path(), file.Path()});
  EXPECT_EQ(result.Status, 1);
  const json log = json::parse(result.Out);
  const json& results = log.at("runs").at(0).at("results");
  const json& rules = log.at("runs").at(0).at("tool").at("driver").at("rules");
  std::string seen;
  for (const json& r : results) {
    const std::string id = r.at("ruleId");
    // ruleIndex and ruleId have to lead to the same rule, so a change in the order of the rules
    // must reach both.
    EXPECT_EQ(rules.at(r.at("ruleIndex").get<std::size_t>()).at("id"), id);
    const json& location = r.at("locations").at(0).at("physicalLocation");
    // The folder begins with a slash, which makes the three slashes of a file URI. It is inserted
    // unencoded, so the temporary folder's path must not hold characters that need an escape; the
    // space and the comma of the file name do.
    EXPECT_EQ(location.at("artifactLocation").at("uri"),
              "file://" + file.Folder() + "/messages%20a%2Cb");
    // This short file lacks most keys of the built-in list. Their results are left out of the
    // string, but their rule and file have been checked by now.
    if (id == "missing") continue;
    seen += id + ":" + std::to_string(location.at("region").at("startLine").get<int>()) + ":" +
            r.at("level").get<std::string>() + " ";
  }
  EXPECT_EQ(seen,
            "placeholders:1:error ignored:2:warning untranslated:3:note ignored:4:warning "
            "note:4:note ");
}

// The absent file comes first, so the result for the second shows that the run went on. Status 2
// for the unread file outranks the 1 that the ignored key would give.
TEST(LintSarif, AFileThatCannotBeReadIsANotificationAndTheOthersAreReported) {
  const TTempFile good("Nope=1\r\n");
  const std::string absent = good.Folder() + "/absent";
  const TLintResult result =
      RunLint({"--format=sarif", "--quiet", "--fail-on=ignored", absent, good.Path()});
  EXPECT_EQ(result.Status, 2);
  const json run = json::parse(result.Out).at("runs").at(0);
  // The file also lacks the listed keys, yet one result is expected: with --quiet, kinds that
  // --fail-on does not name are left out.
  ASSERT_EQ(run.at("results").size(), 1u);
  EXPECT_EQ(run.at("results").at(0).at("ruleId"), "ignored");
  const json& invocation = run.at("invocations").at(0);
  EXPECT_EQ(invocation.at("executionSuccessful"), false);
  EXPECT_EQ(invocation.at("exitCode"), 2);
  const json& notification = invocation.at("toolExecutionNotifications").at(0);
  // The notification carries the message alone; the program's name and the line break belong to
  // the error output, which still gets its own copy below.
  EXPECT_EQ(notification.at("message").at("text"),
            "Cannot open file \"" + absent + "\". No such file or directory.");
  EXPECT_EQ(result.Err,
            "kestrine-lint: Cannot open file \"" + absent + "\". No such file or directory.\n");
}

TEST(LintSarif, StandardInputHasADescriptionForItsLocation) {
  const json log = json::parse(RunLint({"--format=sarif", "-"}, "Nope=1\r").Out);
  const json& location =
      log.at("runs").at(0).at("results").at(0).at("locations").at(0).at("physicalLocation");
  EXPECT_EQ(location.at("artifactLocation").at("description").at("text"), "standard input");
  // Standard input has no path, so a description stands in place of the uri and none is made up
  // from "-".
  EXPECT_FALSE(location.at("artifactLocation").contains("uri"));
}

}  // namespace
}  // namespace kestrine::testing
