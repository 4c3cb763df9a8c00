// --texts-was: a conformed key whose reference text changed since the
// translation was last brought up to date is stale.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

// The reference when the translation was made: Author and CS_Ok change
// after it, Target stays, Launch_Size is new since, CS_Cancel is gone.
constexpr const char* kReferenceWas =
    "Author=The team\r\n"
    "Target=Kestrine 2.00\r\n"
    "CS_Ok=OK\r\n"
    "CS_Cancel=Cancel\r\n";
constexpr const char* kReferenceNow =
    "Author=The Kestrine team\r\n"
    "Target=Kestrine 2.00\r\n"
    "CS_Ok=OK!\r\n"
    "Launch_Size=Size: %d bytes\r\n";
// CS_Ok is given twice (only the first line conforms), Launch_Size is new to
// the reference, and CS_Cancel and Setup_OKBtn are missing.
constexpr const char* kTranslation =
    "Author=Das Team\r\n"
    "Target=Kestrine 2.00\r\n"
    "CS_Ok=OK\r\n"
    "Launch_Size=Größe: %d Bytes\r\n"
    "CS_Ok=Gut\r\n";

struct TFiles {
  TTempFile Was{kReferenceWas, "messages.eng.old"};
  TTempFile Now{kReferenceNow, "messages.eng"};
  TTempFile Translation{kTranslation, "messages.deu"};
};

std::string StaleLines(const std::string& text) {
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at + 1);
    if (line.find(": stale: ") != std::string::npos) kept += line;
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return kept;
}

TEST(LintStale, AKeyWhoseReferenceTextChangedGivesBothTextsAndTheTranslations) {
  const TFiles files;
  const TLintResult result = RunLint({"--no-color", "--texts-from=" + files.Now.Path(),
                                      "--texts-was=" + files.Was.Path(), files.Translation.Path()});
  const std::string& p = files.Translation.Path();
  // Not Target (unchanged), not Launch_Size (the old reference lacked it),
  // not the repeated CS_Ok, not the missing CS_Cancel.
  EXPECT_EQ(StaleLines(result.Out),
            p +
                ":1: stale: key 'Author': the reference changed from 'The team' to 'The Kestrine "
                "team'; the translation 'Das Team' may be out of date\n" +
                p +
                ":3: stale: key 'CS_Ok': the reference changed from 'OK' to 'OK!'; the "
                "translation 'OK' may be out of date\n");
  EXPECT_NE(result.Out.find("missing: key 'CS_Cancel'"), std::string::npos);
  EXPECT_NE(
      result.Out.find("; texts against \"" + files.Now.Path() + "\" (was \"" + files.Was.Path() +
                      "\"): 0 empty, 0 placeholders, 0 edges, 1 "
                      "untranslated, 0 inconsistent, 2 stale\n"),
      std::string::npos)
      << result.Out;
}

TEST(LintStale, IsAWarningThatFailsOnlyWhenNamed) {
  const TFiles files;
  const std::string now = "--texts-from=" + files.Now.Path();
  const std::string was = "--texts-was=" + files.Was.Path();
  const std::string& file = files.Translation.Path();
  EXPECT_EQ(RunLint({"--fail-on=stale", now, was, file}).Status, 1);
  EXPECT_EQ(RunLint({"--fail-on=empty", now, was, file}).Status, 0);
  // Only the reference as it is now: nothing is stale, and nothing fails.
  const TLintResult withoutWas = RunLint({"--fail-on=stale", now, file});
  EXPECT_EQ(withoutWas.Status, 0);
  EXPECT_EQ(StaleLines(withoutWas.Out), "");
  EXPECT_EQ(withoutWas.Out.find("stale"), std::string::npos) << withoutWas.Out;
  const TLintResult github = RunLint({"--format=github", now, was, file});
  EXPECT_NE(github.Out.find("::warning file=" + file + ",line=3,title=Reference text changed"),
            std::string::npos)
      << github.Out;
}

TEST(LintStale, JsonCountsItWithBothReferences) {
  const TFiles files;
  const TLintResult result = RunLint({"--format=json", "--texts-from=" + files.Now.Path(),
                                      "--texts-was=" + files.Was.Path(), files.Translation.Path()});
  const auto entry = nlohmann::json::parse(result.Out).at("files").at(0);
  nlohmann::json texts = {{"empty", 0},        {"placeholders", 0}, {"edges", 0},
                          {"untranslated", 1}, {"inconsistent", 0}, {"stale", 2}};
  texts["reference"] = files.Now.Path();
  texts["reference_was"] = files.Was.Path();
  EXPECT_EQ(entry.at("summary").at("texts"), texts);
}

TEST(LintStale, WithoutTheReferenceAsItIsOrWithAnUnreadableOneEndsWithStatus2) {
  const TFiles files;
  const TLintResult alone = RunLint({"--texts-was=" + files.Was.Path(), files.Translation.Path()});
  EXPECT_EQ(alone.Status, 2);
  EXPECT_EQ(alone.Out, "");
  EXPECT_EQ(alone.Err,
            "kestrine-lint: --texts-was needs --texts-from: the reference as it is now.\n"
            "Run 'kestrine-lint --help' for the options.\n");
  const std::string absent = files.Was.Folder() + "/messages.none";
  const TLintResult unreadable = RunLint(
      {"--texts-from=" + files.Now.Path(), "--texts-was=" + absent, files.Translation.Path()});
  EXPECT_EQ(unreadable.Status, 2);
  EXPECT_EQ(unreadable.Out, "");
  EXPECT_EQ(unreadable.Err,
            "kestrine-lint: Cannot open file \"" + absent + "\". No such file or directory.\n");
}

}  // namespace
}  // namespace kestrine::testing
