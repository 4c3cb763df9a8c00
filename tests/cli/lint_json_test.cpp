// The json format: one document of the documented shape, valid whatever the
// bytes of the files and their paths.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "lint_fixtures.h"
#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

TEST(LintJson, HasTheDocumentedShape) {
  const TTempFile file("Author=a\rNope=1\rAuthor=b\ra\tb\r");
  const TLintResult result = RunLint({"--format=json", file.Path()});
  ASSERT_EQ(result.Status, 1);
  const json document = json::parse(result.Out);
  ASSERT_EQ(document.size(), 1u);
  const json& entry = document.at("files").at(0);
  EXPECT_EQ(entry.at("path"), file.Path());
  // Pane rows are display text, not structured data: the line number is padded, and a duplicate's
  // row names both of its lines without their values.
  EXPECT_EQ(entry.at("panes").at("conformed"), json::array({"  1: Author=a"}));
  EXPECT_EQ(entry.at("panes").at("ignored"), json::array({"  2: Nope=1"}));
  EXPECT_EQ(entry.at("panes").at("duplicate"), json::array({"1 and 3: Author="}));
  EXPECT_EQ(entry.at("panes").at("source").size(), 4u);
  // 373 keys in the list less the one given, Author, whose repeat does not count again.
  EXPECT_EQ(entry.at("panes").at("missing").size(), 372u);

  const json& findings = entry.at("findings");
  // Checks the shape of every finding, including the hundreds of missing keys; the exact
  // comparisons below cover only the first four.
  for (const json& finding : findings) {
    EXPECT_EQ(finding.size(), 5u) << finding;
    for (const char* field : {"line", "column", "key"}) {
      EXPECT_TRUE(finding.at(field).is_null() || finding.at(field).is_number_integer() ||
                  finding.at(field).is_string())
          << finding;
    }
    EXPECT_TRUE(finding.at("message").is_string());
  }
  EXPECT_EQ(findings.at(0), json::parse(R"({"line": 2, "column": null, "kind": "ignored",
      "key": "Nope", "message": "key 'Nope' is not in the key list"})"));
  EXPECT_EQ(findings.at(1), json::parse(R"({"line": 3, "column": null, "kind": "duplicate",
      "key": "Author", "message": "key 'Author' again, first given on line 1"})"));
  EXPECT_EQ(findings.at(2), json::parse(R"({"line": 4, "column": 2, "kind": "note", "key": null,
      "message": "tab at column 2 is dropped: the text on both sides joins"})"));
  // Missing keys belong to no line, so their line is null and they come after the findings that
  // have one.
  EXPECT_EQ(findings.at(3), json::parse(R"({"line": null, "column": null, "kind": "missing",
      "key": "Target", "message": "key 'Target'"})"));

  EXPECT_EQ(entry.at("summary"), json::parse(R"({"lines": 4, "conformed": 1, "missing": 372,
      "ignored": 1, "duplicate": 1, "keys_given": 1, "keys_total": 373,
      "key_list": "2.00 beta.10", "reference": null, "texts": null, "fails": true})"));
}

// The messages of repeated and unknown keys are made once per key: keys with
// a quote, a backslash or DEL keep their exact text, escaped, every time.
TEST(LintJson, KeysThatNeedEscapingKeepTheirTextInEveryFinding) {
  // The reference replaces the built-in key list with these three keys. The file gives all of
  // them, so no missing key adds to the findings compared below.
  const TTempFile reference("a\"b=x\rc\\d=x\rg\x7Fh=x\r");
  const TTempFile file(
      "a\"b=1\ra\"b=2\ra\"b=3\rc\\d=1\rc\\d=2\re\"f=1\re\"f=2\rg\x7Fh=1\rg\x7Fh=2\r");
  const TLintResult result =
      RunLint({"--format=json", "--reference=" + reference.Path(), file.Path()});
  const json findings = json::parse(result.Out).at("files").at(0).at("findings");
  std::vector<std::pair<std::string, std::string>> keysAndMessages;
  for (const json& finding : findings) {
    // The conversion to std::string throws on a null key, so this input must not draw a finding
    // without one.
    keysAndMessages.emplace_back(finding.at("key"), finding.at("message"));
  }
  const std::vector<std::pair<std::string, std::string>> expected{
      {"a\"b", "key 'a\"b' again, first given on line 1"},
      {"a\"b", "key 'a\"b' again, first given on line 1"},
      {"c\\d", "key 'c\\d' again, first given on line 4"},
      {"e\"f", "key 'e\"f' is not in the key list"},
      {"e\"f", "key 'e\"f' is not in the key list"},
      {"g\x7Fh", "key 'g\x7Fh' again, first given on line 8"}};
  EXPECT_EQ(keysAndMessages, expected);

  // The text report shows DEL as the visible symbol U+2421, where the JSON keeps the byte itself;
  // the quote stays as it is in both.
  const TLintResult text = RunLint({"--reference=" + reference.Path(), file.Path()});
  EXPECT_NE(text.Out.find(":9: duplicate: key 'g\u2421h' again, first given on line 8\n"),
            std::string::npos)
      << text.Out;
  EXPECT_NE(text.Out.find(":3: duplicate: key 'a\"b' again, first given on line 1\n"),
            std::string::npos)
      << text.Out;
}

TEST(LintJson, StaysValidForAnyBytesAndPaths) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  // Sequences cut short after their lead bytes, then two bytes that UTF-8 never uses, on both
  // sides of the equals sign. The final CR keeps the second copy from running into the first one's
  // last line.
  bytes += "\r\xC3=\xE3\x81\r\xF0\x9F=\r\xFF\xFE=\r";
  const TTempFile file(bytes + bytes, "messages.\xFF\xFE");
  const TLintResult result = RunLint({"--format=json", file.Path()});
  const json document = json::parse(result.Out);  // throws on invalid UTF-8
  const auto lineEnds = std::count(bytes.begin(), bytes.end(), '\r');
  // Only CR ends a line here: one from the loop and four from the literal make 5, doubled to 10.
  // The LF among the 256 bytes adds none.
  EXPECT_EQ(document.at("files").at(0).at("summary").at("lines"), 2 * lineEnds);
  EXPECT_EQ(result.Err, "");
}

TEST(LintJson, QuietKeepsOnlyTheFindingsThatFail) {
  // Both keys are unknown, the second only by its letter case. The dropped tab's note and the
  // missing keys do not fail under this --fail-on, so --quiet leaves them out.
  const TLintResult result =
      RunLint({"--format=json", "--quiet", "--fail-on=ignored", "-"}, "a\tb=1\rauthor=1\r");
  const json findings = json::parse(result.Out).at("files").at(0).at("findings");
  ASSERT_EQ(findings.size(), 2u) << findings;
  EXPECT_EQ(findings.at(0).at("kind"), "ignored");
  EXPECT_EQ(findings.at(1).at("kind"), "ignored");
  EXPECT_EQ(result.Status, 1);
}

// A CI job that keeps the report and not the error stream still sees the file.
TEST(LintJson, GivesAFileThatCannotBeReadAnEntryWithItsPathAndTheReason) {
  const TTempFile good(CompleteLanguageFile());
  const std::string absent = good.Folder() + "/absent";
  const TLintResult result = RunLint({"--format=json", good.Path(), absent, "-"}, "Author=1\r");
  const json files = json::parse(result.Out).at("files");
  // Entries follow the order of the arguments, and the unreadable file does not stop standard
  // input from being checked after it.
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files.at(0).at("path"), good.Path());
  EXPECT_EQ(files.at(0).at("summary").at("fails"), false);
  EXPECT_FALSE(files.at(0).contains("error"));
  const std::string reason = "Cannot open file \"" + absent + "\". No such file or directory.";
  // Compared whole, so no other field may appear. The findings stay an empty array, which a reader
  // can loop over, while panes and summary are null.
  EXPECT_EQ(files.at(1), json({{"path", absent},
                               {"findings", json::array()},
                               {"panes", nullptr},
                               {"summary", nullptr},
                               {"error", reason}}));
  EXPECT_EQ(files.at(2).at("path"), "<stdin>");
  EXPECT_EQ(files.at(2).at("summary").at("fails"), true);
  EXPECT_EQ(result.Err, "kestrine-lint: " + reason + "\n");
  // Standard input's failing findings alone would give 1; the unreadable file raises the status to
  // 2.
  EXPECT_EQ(result.Status, 2);
}

}  // namespace
}  // namespace kestrine::testing
