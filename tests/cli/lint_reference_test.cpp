// --reference: the keys of another language file stand for the built-in list.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

// Key lines in file order, first appearance only; no comment, no line without
// "=", no empty key.
constexpr const char* kReference =
    "Alpha=1\r\n; Omega=2\r\nBeta=\r\nAlpha=again\r\n=empty\r\nno key\r\nGamma=x=y\r\n";

TEST(LintReference, ChecksAgainstTheKeysOfTheReferenceFile) {
  const TTempFile reference(kReference, "messages.eng");
  const TLintResult result =
      RunLint({"--reference", reference.Path(), "-"}, "Beta=1\rDelta=2\rBeta=3\r");
  // Compared as a whole, which also fixes the order: findings with a line number come first, by
  // line, then the missing keys, then the summary.
  EXPECT_EQ(result.Out,
            "<stdin>:2: ignored: key 'Delta' is not in the key list\n"
            "<stdin>:3: duplicate: key 'Beta' again, first given on line 1\n"
            "<stdin>: missing: key 'Alpha'\n"
            "<stdin>: missing: key 'Gamma'\n"
            "<stdin>: 3 lines: 1 conformed, 2 missing, 1 ignored, 1 duplicate; 1 of 3 "
            "keys of the key list in \"" +
                reference.Path() + "\"\n");
  EXPECT_EQ(result.Status, 1);
}

TEST(LintReference, ThePanesListItsMissingKeysInItsOrder) {
  const TTempFile reference(kReference, "messages.eng");
  const TLintResult result =
      RunLint({"--format=panes", "--reference=" + reference.Path(), "-"}, "Beta=1\r");
  // Beta is given, so Alpha and Gamma remain in the order of the reference. The "== " after them
  // shows that the pane ends there, without keys of the built-in list.
  EXPECT_NE(result.Out.find("足りない行\nAlpha=\nGamma=\n== "), std::string::npos) << result.Out;
}

TEST(LintReference, JsonNamesTheReferenceFile) {
  const TTempFile reference(kReference, "messages.eng");
  const TLintResult result =
      RunLint({"--format=json", "--reference", reference.Path(), "-"}, "Alpha=1\r");
  const auto summary = nlohmann::json::parse(result.Out).at("files").at(0).at("summary");
  EXPECT_EQ(summary.at("reference"), reference.Path());
  // Exactly one source of keys is named: with a reference file the built-in list is null.
  EXPECT_TRUE(summary.at("key_list").is_null());
  // Four lines of the reference give a usable key, but the second Alpha does not count again.
  EXPECT_EQ(summary.at("keys_total"), 3);
}

// The file to check is readable, so status 2 and the empty output come from the reference alone:
// without its keys nothing is reported about any file.
TEST(LintReference, AReferenceThatCannotBeReadEndsTheRun) {
  const TTempFile file("Author=1\r");
  const std::string absent = file.Folder() + "/messages.none";
  const TLintResult result = RunLint({"--reference", absent, file.Path()});
  EXPECT_EQ(result.Status, 2);
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(result.Err,
            "kestrine-lint: Cannot open file \"" + absent + "\". No such file or directory.\n");
}

// An empty key list is refused, not used: measured against it, every key of a checked file would
// be outside the list, and the findings would say nothing about that file.
TEST(LintReference, AReferenceWithoutKeysEndsTheRun) {
  // Line feeds alone: no line is read, so no key either.
  const TTempFile reference("Alpha=1\nBeta=2\n", "messages.eng");
  // The input itself has a proper key line, so the message can only concern the reference.
  const TLintResult result = RunLint({"--reference", reference.Path(), "-"}, "Alpha=1\r");
  EXPECT_EQ(result.Status, 2);
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(result.Err,
            "kestrine-lint: The reference file \"" + reference.Path() + "\" gives no key line.\n");
}

}  // namespace
}  // namespace kestrine::testing
