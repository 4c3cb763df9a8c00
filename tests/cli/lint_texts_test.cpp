// --texts-from: conformed keys' texts held against a reference translation.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

// The reference gives keys the checked file lacks (Author, CS_Cancel), one
// that is not in the key list (Extra), a repeat, a comment and a line feed
// alone: none of that is the checked file's business.
constexpr const char* kReference =
    "; the English texts\r\n"
    "Author=The team\r\n"
    "Target=Kestrine 2.00\r\n"
    "Launch_Size=Size: %d bytes\r\n"
    "Launch_Create=Created: %s\r\n"
    "Setup_OKBtn=OK\r\n"
    "CS_Ok=OK\r\n"
    "CS_Cancel=Cancel\r\n"
    "Extra=not a key of the list\r\n"
    "CS_Ok=a repeat the reference itself gives\r\n"
    "SSC_TimeoutMsg=After %d seconds.\nstray\r\n";

// One of each kind, a key the reference lacks (DateTimeFormat), a key not in
// the list that the reference has (Extra), and texts Shift-JIS cannot show.
constexpr const char* kTranslation =
    "Target=Kestrine 2.00\r\n"
    "Launch_Size=Größe: %s Bytes\r\n"
    "Launch_Create=\r\n"
    "Setup_OKBtn= 확인\r\n"
    "CS_Ok=OK\r\n"
    "DateTimeFormat=JJJJ-MM-TT\r\n"
    "Extra=Größe\r\n"
    "SSC_TimeoutMsg=Nach %d Sekunden.\nstray\r\n";

// Keeps the lines of a text report that carry the given kind, in their order there. The kind must
// stand between ": " and ": ", as in ":1: empty: key", so the summary line's "1 empty," is not
// taken for a finding.
std::string Lines(const std::string& text, const std::string& kind) {
  std::string kept;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    // The added 1 keeps the line feed, so the lines kept can be compared with whole lines of the
    // expected report.
    const std::string line = text.substr(at, end - at + 1);
    if (line.find(": " + kind + ": ") != std::string::npos) kept += line;
    // With no line feed left, npos + 1 would wrap to 0 and start the text again without end, so
    // the loop is ended by hand.
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return kept;
}

// Holds the whole text report against the two sample files, down to the counts of the summary.
// DateTimeFormat and Extra must give no text finding, the first because the reference lacks it,
// the second because the key list does.
TEST(LintTexts, ReportsEachKindOnceWithBothTexts) {
  const TTempFile reference(kReference, "messages.eng");
  const TTempFile file(kTranslation, "messages.deu");
  const TLintResult result = RunLint({"--no-color", "--texts-from", reference.Path(), file.Path()});
  const std::string& p = file.Path();
  // The findings are gathered kind by kind, not in the order of the file, so the expected lines
  // run 1, 5, 3, 2, 4, 5.
  const std::string texts = Lines(result.Out, "untranslated") + Lines(result.Out, "empty") +
                            Lines(result.Out, "placeholders") + Lines(result.Out, "edges") +
                            Lines(result.Out, "inconsistent");
  EXPECT_EQ(texts,
            p +
                ":1: untranslated: key 'Target': 'Kestrine 2.00' is the reference's text "
                "unchanged\n" +
                p + ":5: untranslated: key 'CS_Ok': 'OK' is the reference's text unchanged\n" + p +
                ":3: empty: key 'Launch_Create': the text is empty; the reference has "
                "'Created: %s'\n" +
                p +
                ":2: placeholders: key 'Launch_Size': 'Größe: %s Bytes' has placeholders %s "
                "where the reference 'Size: %d bytes' has %d\n" +
                p +
                ":4: edges: key 'Setup_OKBtn': ' 확인' starts with 1 blank where the "
                "reference 'OK' starts with no blank\n" +
                p +
                ":5: inconsistent: key 'CS_Ok': 'OK' translates 'OK', which line 4 translates as "
                "'확인'\n")
      << result.Out;
  // The 8 lines are 7 conformed ones and Extra, which is ignored; the line feed alone in
  // SSC_TimeoutMsg starts no ninth line. 7 conformed and 366 missing make the 373 keys of the
  // list. The two untranslated texts are Target and CS_Ok.
  EXPECT_NE(
      result.Out.find(p +
                      ": 8 lines: 7 conformed, 366 missing, 1 ignored, 0 duplicate; 7 "
                      "of 373 keys of key list 2.00 beta.10; texts against \"" +
                      reference.Path() +
                      "\": 1 empty, 1 placeholders, 1 edges, 2 untranslated, 1 inconsistent\n"),
      std::string::npos)
      << result.Out;
  // Nothing is said of the reference's own lines.
  EXPECT_EQ(result.Out.find(reference.Path() + ":"), std::string::npos) << result.Out;
  // Findings belong to the standard output, so a run that could read both files leaves the error
  // output empty.
  EXPECT_EQ(result.Err, "");
}

// A control character that reached a terminal raw could change what it shows, so the text format
// puts a visible symbol in its place. The GitHub format keeps the character itself but must escape
// percent signs, since "%" starts an escape in a workflow command.
TEST(LintTexts, TextShowsControlsAsSymbolsAndGithubKeepsThemExact) {
  // Overlong forms give a tab in the reference and an escape in the text.
  const TTempFile reference("Author=Team\xC0\x89x %d\r\n", "messages.eng");
  // C0 9B carries the bits 00000 and 011011, which make 1B, the escape character; C0 89 in the
  // reference makes 09, the tab, in the same way.
  const TTempFile file("Author=\xC0\x9B[31mred %s\r\n");
  const TLintResult text = RunLint({"--no-color", "--texts-from", reference.Path(), file.Path()});
  // U+241B and U+2409 are the symbols for escape and tab. The "%d" and "%s" stay as they are in
  // this format.
  EXPECT_NE(text.Out.find(":1: placeholders: key 'Author': '\u241B[31mred %s' has placeholders %s "
                          "where the reference 'Team\u2409x %d' has %d\n"),
            std::string::npos)
      << text.Out;
  const TLintResult github =
      RunLint({"--format=github", "--texts-from", reference.Path(), file.Path()});
  // Each "%" arrives as "%25", so the placeholder %s reads %25s, while the escape and the tab pass
  // through unchanged.
  EXPECT_NE(github.Out.find("::key 'Author': '\x1B[31mred %25s' has placeholders %25s where the "
                            "reference 'Team\tx %25d' has %25d\n"),
            std::string::npos)
      << github.Out;
}

// Checks the counts in the JSON summary and the order of the findings, for the same two files as
// the text report above.
TEST(LintTexts, JsonCountsTheTextFindingsInItsSummary) {
  const TTempFile reference(kReference, "messages.eng");
  const TTempFile file(kTranslation, "messages.deu");
  const TLintResult result =
      RunLint({"--format=json", "--texts-from", reference.Path(), file.Path()});
  const auto entry = nlohmann::json::parse(result.Out).at("files").at(0);
  // The path is known once the file exists, so it is added to the fixed counts afterwards. The
  // comparison takes in the whole object: a member too many fails as surely as a wrong count.
  nlohmann::json texts = {
      {"empty", 1}, {"placeholders", 1}, {"edges", 1}, {"untranslated", 2}, {"inconsistent", 1}};
  texts["reference"] = reference.Path();
  EXPECT_EQ(entry.at("summary").at("texts"), texts);
  std::string kinds;
  for (const auto& finding : entry.at("findings")) {
    const std::string kind = finding.at("kind");
    // Notes, the missing keys and the ignored Extra line are left out, so what remains are the
    // kinds that come from the comparison of texts.
    if (kind != "note" && kind != "missing" && kind != "ignored") kinds += kind + " ";
  }
  // Here the findings follow the lines of the file: Target, Launch_Size, Launch_Create,
  // Setup_OKBtn, then CS_Ok with both of its findings.
  EXPECT_EQ(kinds, "untranslated placeholders empty edges untranslated inconsistent ");
}

// The kinds named by --fail-on take the place of the default and are not added to it: the file
// lacks 366 keys, yet --fail-on=duplicate ends with 0 because no key is repeated.
TEST(LintTexts, FailOnSelectsTheNewKindsAndTheDefaultIgnoresThem) {
  const TTempFile reference(kReference, "messages.eng");
  const TTempFile file(kTranslation, "messages.deu");
  // Each row pairs an option with the exit status it must give on the same file. The ignored row
  // fails because of the Extra line.
  const struct {
    const char* FailOn;
    int Status;
  } rows[] = {
      {"--fail-on=duplicate", 0}, {"--fail-on=empty", 1},        {"--fail-on=placeholders", 1},
      {"--fail-on=edges", 1},     {"--fail-on=untranslated", 1}, {"--fail-on=ignored", 1},
  };
  for (const auto& row : rows) {
    // The option and its path are joined by "=" here, where the tests above give them as two
    // arguments; both forms have to work.
    const TLintResult result =
        RunLint({row.FailOn, "--texts-from=" + reference.Path(), file.Path()});
    EXPECT_EQ(result.Status, row.Status) << row.FailOn;
  }
  // The default fails on the missing keys only; --quiet then shows no text finding.
  const TLintResult quiet = RunLint({"-q", "--texts-from=" + reference.Path(), file.Path()});
  // The status is still 1, so --quiet hides findings without changing the outcome.
  EXPECT_EQ(quiet.Status, 1);
  EXPECT_EQ(Lines(quiet.Out, "placeholders"), "");
}

// Every text here passes: Équipe differs from Team, Launch_Size keeps its %d, and the empty Target
// has no text in the reference to be held against.
TEST(LintTexts, AnEqualTextPassesAndAKeyTheReferenceLacksIsNotHeld) {
  const TTempFile reference("Author=Team\r\nLaunch_Size=Size: %d\r\n", "messages.eng");
  // The "-" makes the tool read the standard input, which is the second argument of RunLint. Its
  // lines end in CR alone while the reference's end in CR LF. The many missing keys do not fail
  // the run because --fail-on names three other kinds.
  const TLintResult result =
      RunLint({"--texts-from", reference.Path(), "--fail-on=empty,placeholders,edges", "-"},
              "Author=Équipe\rLaunch_Size=Taille : %d\rTarget=\r");
  EXPECT_EQ(result.Status, 0) << result.Out;
  // The zeros are printed too: a clean comparison still shows its counts, which tells it apart
  // from a run without --texts-from.
  EXPECT_NE(result.Out.find("0 empty, 0 placeholders, 0 edges, 0 untranslated"), std::string::npos);
}

// --reference says which keys there are, and --texts-from what their texts are in the other
// language. Gamma has a text but is no key of the list.
TEST(LintTexts, WorksWithAKeyListFromAnotherFile) {
  // The key list and the texts come from different files.
  const TTempFile keys("Alpha=\r\nBeta=\r\n", "messages.keys");
  // The keys stand in the opposite order to the key list and the input, so a comparison by
  // position instead of by key would pair Alpha with "Two %d".
  const TTempFile reference("Beta=Two %d\r\nAlpha=One\r\nGamma=x\r\n", "messages.eng");
  const TLintResult result =
      RunLint({"--reference", keys.Path(), "--texts-from", reference.Path(), "-"},
              "Alpha=\rBeta=Zwei %s\r");
  EXPECT_NE(result.Out.find("<stdin>:1: empty: key 'Alpha'"), std::string::npos) << result.Out;
  EXPECT_NE(result.Out.find("<stdin>:2: placeholders: key 'Beta'"), std::string::npos);
}

// An unusable reference must end the run before the report begins, so that nobody reading the
// output takes a part of a report for a whole one.
TEST(LintTexts, AReferenceThatCannotBeUsedEndsWithStatus2BeforeAnyOutput) {
  const TTempFile file("Author=1\r");
  // Nope is no key of the list, and the Author line ends in LF alone, which does not make it a
  // line that gives a text. The file can be read, then, but has nothing to compare.
  const TTempFile noKeys("Nope=1\r\nAuthor=LF only\n", "messages.eng");
  // The folder exists and the file in it does not, so the error is about the file.
  const std::string absent = file.Folder() + "/messages.none";
  const struct {
    std::string Path;
    std::string Error;
  } rows[] = {
      {absent, "kestrine-lint: Cannot open file \"" + absent + "\". No such file or directory.\n"},
      {noKeys.Path(), "kestrine-lint: The reference translation \"" + noKeys.Path() +
                          "\" gives no text for a key of the key list.\n"},
      {file.Folder(), ""},
  };
  // Each reference is tried in three formats, since a format that writes something ahead of its
  // findings could do so before the reference is read.
  for (const auto& row : rows) {
    for (const char* format : {"--format=text", "--format=template", "--format=github"}) {
      const TLintResult result = RunLint({format, "--texts-from", row.Path, file.Path()});
      EXPECT_EQ(result.Status, 2) << row.Path << ' ' << format;
      EXPECT_EQ(result.Out, "") << row.Path << ' ' << format;
      // The folder's row has no expected words, so for it the check is that the error output says
      // something at all.
      if (!row.Error.empty()) {
        EXPECT_EQ(result.Err, row.Error);
      }
      EXPECT_NE(result.Err, "");
    }
  }
}

// One English text, "OK", for three keys (one with blanks at its edges).
constexpr const char* kOkThreeTimes =
    "Setup_OKBtn=OK\r\nCS_Ok=OK\r\nCS_Cancel= OK \r\nAuthor=The team\r\n";

// Lints a translation against a reference in the given format and returns the standard output. The
// translation gets a new file on each call.
std::string TextAgainst(const TTempFile& reference, const std::string& translation,
                        const std::string& format = "text") {
  const TTempFile file(translation, "messages.deu");
  const TLintResult result = RunLint(
      {"--no-color", "--format=" + format, "--texts-from=" + reference.Path(), file.Path()});
  // Status 1 is expected, as these short translations lack most keys and missing keys fail by
  // default. 2 would mean that the run itself went wrong, and the error output is then shown.
  EXPECT_LE(result.Status, 1) << result.Err;
  return result.Out;
}

// The first text given for an English text is the measure, and each later line that differs from
// it is a finding that names the first line. Blanks at the edges count on neither side, the
// full-width U+3000 among them.
TEST(LintTexts, AnEnglishTextTranslatedTwoWaysIsInconsistentOnEveryLineAfterTheFirst) {
  const TTempFile reference(kOkThreeTimes, "messages.eng");
  const struct {
    const char* Name;
    std::string Translation;
    // Each finding's line, the line it names and that line's words.
    std::string Found;
  } cases[] = {
      {"two ways", "Setup_OKBtn=了解\r\nCS_Ok=はい\r\n", "2:1:了解 "},
      {"the same words, blanks at the edges aside", "Setup_OKBtn=了解\r\nCS_Ok= 了解\u3000\r\n",
       ""},
      {"an English text with blanks at its edges says the same",
       "Setup_OKBtn=了解\r\nCS_Cancel=はい\r\n", "2:1:了解 "},
      {"every line after the first names the first",
       "Setup_OKBtn=了解\r\nCS_Ok=はい\r\nCS_Cancel=はい\r\n", "2:1:了解 3:1:了解 "},
      {"an empty text translates nothing", "Setup_OKBtn=\r\nCS_Ok=はい\r\n", ""},
      {"other English texts", "Setup_OKBtn=了解\r\nAuthor=了解\r\n", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Name);
    // JSON is asked for because it gives the line of a finding as a number; the other two parts
    // must be cut out of its message.
    const nlohmann::json log =
        nlohmann::json::parse(TextAgainst(reference, test.Translation, "json"));
    std::string found;
    for (const auto& finding : log.at("files").at(0).at("findings")) {
      if (finding.at("kind") != "inconsistent") continue;
      const std::string message = finding.at("message");
      const std::size_t line = message.find("which line ");
      // The "as" in the search matters: the message says "translates 'OK'" earlier on, and that
      // must not match.
      const std::size_t as = message.find(" translates as '");
      found += std::to_string(finding.at("line").get<int>()) + ":" +
               message.substr(line + 11, as - line - 11) + ":" +
               message.substr(as + 16, message.size() - as - 17) + " ";
    }
    EXPECT_EQ(found, test.Found);
  }
}

// Follows one finding through the formats, where each has its own word for a remark of low weight:
// a notice for GitHub and a note in SARIF.
TEST(LintTexts, InconsistentIsANoteInEveryFormat) {
  const TTempFile reference(kOkThreeTimes, "messages.eng");
  const std::string translation = "Setup_OKBtn=了解\r\nCS_Ok=はい\r\n";
  const std::string message =
      "key 'CS_Ok': 'はい' translates 'OK', which line 1 translates as '了解'";
  const std::string text = TextAgainst(reference, translation);
  EXPECT_NE(text.find(":2: inconsistent: " + message + "\n"), std::string::npos) << text;
  // The line feed in the search pins this count to the end of the summary line.
  EXPECT_NE(text.find(", 1 inconsistent\n"), std::string::npos) << text;
  EXPECT_NE(TextAgainst(reference, translation, "summary").find(", 1 inconsistent\n"),
            std::string::npos);
  const std::string github = TextAgainst(reference, translation, "github");
  EXPECT_NE(github.find(",line=2,title=One reference text translated two ways::" + message),
            std::string::npos)
      << github;
  // Equal positions mean that no notice without a file comes ahead of the first one that has a
  // file.
  EXPECT_EQ(github.find("::notice"), github.find("::notice file"));

  const nlohmann::json json = nlohmann::json::parse(TextAgainst(reference, translation, "json"));
  EXPECT_EQ(json.at("files").at(0).at("summary").at("texts").at("inconsistent"), 1);
  const nlohmann::json sarif = nlohmann::json::parse(TextAgainst(reference, translation, "sarif"));
  // Counted because the checks in the loop would pass unnoticed if no result had this rule.
  int results = 0;
  for (const auto& result : sarif.at("runs").at(0).at("results")) {
    // The missing keys may give results too, so those of other rules are passed over.
    if (result.at("ruleId") != "inconsistent") continue;
    ++results;
    EXPECT_EQ(result.at("level"), "note");
    EXPECT_EQ(result.at("message").at("text"), message);
    EXPECT_EQ(result.at("locations").at(0).at("physicalLocation").at("region").at("startLine"), 2);
  }
  EXPECT_EQ(results, 1);
  const std::string html = TextAgainst(reference, translation, "html");
  EXPECT_NE(html.find("data-kind=\"inconsistent\">1<"), std::string::npos);
  // The quotes of the message must arrive escaped as &#39; in the page.
  EXPECT_NE(html.find("translates &#39;OK&#39;, which line 1"), std::string::npos);
  // --fail-on can name it.
  const TTempFile file(translation, "messages.deu");
  // The status can only come from this kind, since --fail-on puts aside the default that fails on
  // missing keys.
  EXPECT_EQ(
      RunLint({"--fail-on=inconsistent", "--texts-from=" + reference.Path(), file.Path()}).Status,
      1);
}

}  // namespace
}  // namespace kestrine::testing
