// Ignore comments: "; kestrine-lint: ignore KIND -- REASON" above a key line
// silences that line's findings of its kinds. They are counted apart, never
// fail, and are left out unless asked for; a comment that silences nothing is
// a finding of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

// Serves both as the key list and as the texts to compare with, so a file under test is measured
// against three keys only, and CS_Ok=OK counts as untranslated.
constexpr const char* kReference = "Author=The team\r\nSetup_OKBtn=OK\r\nCS_Ok=OK\r\n";
// unused-ignore is not among these kinds, so in the table below a comment that silences nothing is
// reported without failing the run.
const std::vector<std::string> kFailOn = {"--fail-on=ignored,duplicate,untranslated"};

// The findings' lines of the text report, the missing keys and the summary
// left out.
std::string FindingLines(const std::string& out) {
  std::string kept;
  // The step is at the end of the body, because the next start depends on where the line feed was
  // found.
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at + 1);
    // rfind from position 0 is a test for a prefix. Missing keys and the summary begin with
    // "<stdin>:" as well, so they have to be sorted out by their wording.
    if (line.rfind("<stdin>:", 0) == 0 && line.find(": missing: ") == std::string::npos &&
        line.find(" conformed, ") == std::string::npos) {
      // Without the name a line starts with its number, as in ":2: ignored: ...", which is the
      // form the expected texts use.
      kept += line.substr(std::string("<stdin>").size());
    }
    // Adding 1 to npos would wrap round to 0 and start the output over again, so a last line
    // without a line feed ends the loop here.
    at = end == std::string::npos ? out.size() : end + 1;
  }
  return kept;
}

std::string SummaryLine(const std::string& out) {
  // The blank after the colon passes over findings that have a line number, such as "<stdin>:3:
  // ...". Missing keys do have the blank, but they come before the summary, so the search runs
  // from the end.
  const std::size_t start = out.rfind("<stdin>: ");
  return start == std::string::npos ? std::string() : out.substr(start);
}

// Findings is used twice: it is compared with the report, and the exit status to expect is worked
// out from it. A new case therefore needs no status of its own.
struct TIgnoreCase {
  const char* Name;
  // Given to the tool on standard input byte for byte, so each case chooses its own line ends.
  std::string Text;
  // Every finding, the silenced ones too (--show-accepted).
  std::string Findings;
  // Parts of the summary line: the counts.
  std::vector<std::string> Counts;
};

// 257 comments above one key line: the first is dropped, the second
// silences, and the others silence nothing.
TIgnoreCase TooManyAboveOneLine() {
  TIgnoreCase test{
      "more than 256 above one key line", "", "", {"256 unused-ignore;", "; 1 suppressed\n"}};
  for (int i = 1; i <= 257; ++i) test.Text += "; kestrine-lint: ignore ignored\r\n";
  test.Text += "NextKey=x\r\n";
  test.Findings =
      ":1: unused-ignore: 'ignore ignored' silences nothing: it is one of more than 256 ignore "
      "comments above one key line\n"
      ":258: ignored: key 'NextKey' is not in the key list (suppressed)\n";
  for (int i = 3; i <= 257; ++i) {
    test.Findings += ":" + std::to_string(i) +
                     ": unused-ignore: 'ignore ignored' silences nothing: the key line below has "
                     "no such finding\n";
  }
  return test;
}

// Runs each case three times: with the silenced findings shown, without them, and as a summary
// alone. The first run is compared line by line, and the other two must agree with it on the
// counts.
TEST(LintIgnoreComments, SilenceTheKeyLineBelowAndTellWhatSilencesNothing) {
  const TTempFile reference(kReference, "messages.eng");
  // In each row the line numbers count the comments too. A comment that waits for its key line is
  // judged after that line, so its finding follows the line's own, as in ":3:" before ":2:". One
  // cut off by a line without a key is told at once, before the later lines. "Next" fills columns
  // 1 to 4, hence the tab at column 5, and "NextKey=x" without its line end is the nine unread
  // bytes. In the row whose comment begins with a blank, the summary has neither an unused-ignore
  // nor a suppressed count, since no ignore comment was seen.
  std::vector<TIgnoreCase> cases = {
      {"its kind on the key line below, with its reason",
       "; kestrine-lint: ignore ignored -- kept for 2.01\r\nNextKey=x\r\nCS_Ok=OK\r\n",
       ":2: ignored: key 'NextKey' is not in the key list (suppressed: 'kept for 2.01')\n"
       ":3: untranslated: key 'CS_Ok': 'OK' is the reference's text unchanged\n",
       {"1 ignored, 0 duplicate, 0 unused-ignore;", "; 1 suppressed\n"}},
      {"comments and blank lines between, CR alone, no reason",
       ";kestrine-lint:ignore ignored\r\r; a remark\r   \rNextKey=x\r",
       ":5: ignored: key 'NextKey' is not in the key list (suppressed)\n",
       {"1 ignored, 0 duplicate, 0 unused-ignore;", "; 1 suppressed\n"}},
      {"two kinds, a note among them",
       "; kestrine-lint: ignore ignored, note -- both\r\nNext\tKey=x\r\n",
       ":2: ignored: key 'NextKey' is not in the key list (suppressed: 'both')\n"
       ":2: note: tab at column 5 is dropped: the text on both sides joins (suppressed: 'both')\n",
       {"1 ignored, 0 duplicate, 0 unused-ignore;", "; 2 suppressed\n"}},
      {"a text's kind",
       "; kestrine-lint: ignore untranslated -- the same everywhere\r\nCS_Ok=OK\r\n",
       ":2: untranslated: key 'CS_Ok': 'OK' is the reference's text unchanged (suppressed: 'the "
       "same everywhere')\n",
       {"1 untranslated, 0 inconsistent;", "; 1 suppressed\n"}},
      {"only the line below it",
       "Author=a\r\n; kestrine-lint: ignore duplicate -- a test\r\nAuthor=b\r\nAuthor=c\r\n",
       ":3: duplicate: key 'Author' again, first given on line 1 (suppressed: 'a test')\n"
       ":4: duplicate: key 'Author' again, first given on line 1\n",
       {"0 ignored, 2 duplicate, 0 unused-ignore;", "; 1 suppressed\n"}},
      {"a kind the line does not have: told after the line",
       "; kestrine-lint: ignore ignored -- a\r\n; kestrine-lint: ignore duplicate -- b\r\n"
       "NextKey=x\r\n",
       ":3: ignored: key 'NextKey' is not in the key list (suppressed: 'a')\n"
       ":2: unused-ignore: 'ignore duplicate' silences nothing: the key line below has no such "
       "finding\n",
       {"1 ignored, 0 duplicate, 1 unused-ignore;", "; 1 suppressed\n"}},
      {"a line without a key between",
       "; kestrine-lint: ignore ignored\r\nnot a key line\r\nNextKey=x\r\n",
       ":1: unused-ignore: 'ignore ignored' silences nothing: no key line follows it (only "
       "comments and blank lines may stand between)\n"
       ":3: ignored: key 'NextKey' is not in the key list\n",
       {"1 ignored, 0 duplicate, 1 unused-ignore;", "; 0 suppressed\n"}},
      {"the file's end, an unfinished line being no line",
       "; kestrine-lint: ignore ignored\r\nNextKey=x",
       ":1: unused-ignore: 'ignore ignored' silences nothing: no key line follows it (only "
       "comments and blank lines may stand between)\n"
       ":2: note: the last 9 bytes are not read: they follow the last carriage return, and only a "
       "carriage return ends a line\n",
       {"0 ignored, 0 duplicate, 1 unused-ignore;", "; 0 suppressed\n"}},
      {"a line that begins with a blank is no comment",
       " ; kestrine-lint: ignore ignored\r\nNextKey=x\r\n",
       ":2: ignored: key 'NextKey' is not in the key list\n",
       {"1 ignored, 0 duplicate; 0 of 3 keys", "inconsistent\n"}},
      {"one that cannot be read silences nothing",
       "; kestrine-lint: ignore\r\n; kestrine-lint: ignore ignored,bogus -- x\r\n"
       "; kestrine-lint: silence ignored\r\nNextKey=x\r\n",
       ":1: unused-ignore: 'ignore' names no kind, and silences nothing: write 'ignore KIND -- "
       "REASON', kinds apart by commas\n"
       ":2: unused-ignore: 'bogus' is no kind of finding, so 'ignore ignored,bogus' silences "
       "nothing\n"
       ":3: unused-ignore: 'kestrine-lint: silence ignored' is not read: the comment "
       "kestrine-lint reads is 'kestrine-lint: ignore KIND -- REASON', kinds apart by commas\n"
       ":4: ignored: key 'NextKey' is not in the key list\n",
       {"1 ignored, 0 duplicate, 3 unused-ignore;", "; 0 suppressed\n"}},
  };
  cases.push_back(TooManyAboveOneLine());
  for (const TIgnoreCase& test : cases) {
    // Adds the case's name to each failure inside this pass of the loop, as all cases share the
    // same checks.
    SCOPED_TRACE(test.Name);
    // --no-config keeps settings of a project around the test from changing the result, and
    // --no-color keeps colour codes out of the compared text.
    std::vector<std::string> args = {"--no-config", "--no-color", "--reference=" + reference.Path(),
                                     "--texts-from=" + reference.Path()};
    args.insert(args.end(), kFailOn.begin(), kFailOn.end());
    args.push_back("-");
    std::vector<std::string> shown = args;
    // Options go in at the front so that "-", the file argument, stays last.
    shown.insert(shown.begin(), "--show-accepted");
    const TLintResult all = RunLint(shown, test.Text);
    EXPECT_EQ(FindingLines(all.Out), test.Findings) << all.Out;
    const std::string summary = SummaryLine(all.Out);
    // Only parts of the summary are given, so a case names the counts it is about and leaves out
    // the rest.
    for (const std::string& count : test.Counts) {
      EXPECT_NE(summary.find(count), std::string::npos) << count << " in " << summary;
    }

    // Silenced findings never fail, and are left out but for their count.
    const bool standing = [&] {
      for (const char* kind : {": ignored: ", ": duplicate: ", ": untranslated: "}) {
        for (std::size_t at = test.Findings.find(kind); at != std::string::npos;
             at = test.Findings.find(kind, at + 1)) {
          // Each expected line ends with a line feed, so the end is found, and the mark of one
          // line is not taken for that of another.
          const std::size_t end = test.Findings.find('\n', at);
          if (test.Findings.substr(at, end - at).find("(suppressed") == std::string::npos) {
            return true;
          }
        }
      }
      return false;
    }();
    const TLintResult plain = RunLint(args, test.Text);
    // This run does not list the silenced findings, yet its status must follow from the ones that
    // stand.
    EXPECT_EQ(plain.Status, standing ? 1 : 0) << plain.Out;
    EXPECT_EQ(plain.Out.find("(suppressed"), std::string::npos) << plain.Out;
    // The count of suppressed findings stays in the summary even when the findings themselves are
    // not listed.
    EXPECT_EQ(SummaryLine(plain.Out), summary);
    // A report that lists no finding counts them the same.
    args.insert(args.begin(), "--format=summary");
    const TLintResult counts = RunLint(args, test.Text);
    // Compares the whole output, so this format may print nothing but the summary line.
    EXPECT_EQ(counts.Out, summary);
    EXPECT_EQ(counts.Status, plain.Status);
  }
}

// A width budget's finding is silenced as any other, whether the run lists
// findings or only counts them; the editor is not shown it.
TEST(LintIgnoreComments, SilenceAWidthAndCountItTheSameInEveryRun) {
  // The budget of 4 cells covers each key that starts with CS_. "Very well" needs 9 and "Cancel"
  // 6, so both are too wide, and only the first has a comment above it.
  const TTempFile project("[width]\n\"CS_*\" = 4\n", "kestrine-lint.toml");
  const std::string text =
      "; kestrine-lint: ignore width -- it scrolls\r\nCS_Ok=Very well\r\nCS_Cancel=Cancel\r\n";
  const std::vector<std::string> args = {"--config=" + project.Path(), "--fail-on=width", "-"};
  const TLintResult listed = RunLint(args, text);
  EXPECT_EQ(listed.Status, 1) << listed.Out;
  // Looks for the words of the finding and not for the key alone, which may also appear elsewhere
  // in the report.
  EXPECT_EQ(listed.Out.find("CS_Ok allows"), std::string::npos) << listed.Out;
  EXPECT_NE(listed.Out.find(":3: width: text is 6 cells wide; CS_Cancel allows 4"),
            std::string::npos)
      << listed.Out;
  const std::string summary = SummaryLine(listed.Out);
  // The count of a kind includes its silenced findings: two widths are found, one of them is
  // suppressed, and the comment counts as used.
  EXPECT_NE(summary.find(", 2 width, 0 unused-ignore;"), std::string::npos) << summary;
  EXPECT_NE(summary.find("; 1 suppressed\n"), std::string::npos) << summary;
  std::vector<std::string> counting = args;
  counting.insert(counting.begin(), "--format=summary");
  const TLintResult counted = RunLint(counting, text);
  EXPECT_EQ(counted.Out, summary);
  EXPECT_EQ(counted.Status, 1);
}

constexpr const char* kSilenced =
    "Author=a\r\n"
    "; kestrine-lint: ignore ignored -- kept for \"2.01\"\r\n"
    "NextKey=x\r\n"
    "; kestrine-lint: ignore duplicate\r\n"
    "Setup_OKBtn=b\r\n";

TEST(LintIgnoreComments, EveryFormatTellsTheSilencedApart) {
  const TTempFile reference(kReference, "messages.eng");
  const TTempFile file(kSilenced, "messages.deu");
  // Each format gets the same file and the same failing kinds; just the options given here differ.
  // The file's path goes last, after them.
  const auto run = [&](const std::vector<std::string>& options) {
    std::vector<std::string> args = {"--no-config", "--reference=" + reference.Path(),
                                     "--fail-on=ignored,unused-ignore"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(file.Path());
    return RunLint(args);
  };

  const TLintResult jsonRun = run({"--format=json"});
  EXPECT_EQ(jsonRun.Status, 1) << "the comment that silences nothing fails";
  const json entry = json::parse(jsonRun.Out).at("files").at(0);
  // The JSON report lists a silenced finding without being asked for it and marks it, whereas the
  // text report leaves it out.
  const json& silenced = entry.at("findings").at(0);
  EXPECT_EQ(silenced.at("kind"), "ignored");
  EXPECT_EQ(silenced.at("suppressed"), true);
  EXPECT_EQ(silenced.at("reason"), "kept for \"2.01\"");
  const json& unused = entry.at("findings").at(1);
  EXPECT_EQ(unused.at("kind"), "unused-ignore");
  EXPECT_EQ(unused.at("line"), 4);
  // The key is absent, not false, on a finding that no comment silences.
  EXPECT_FALSE(unused.contains("suppressed"));
  EXPECT_EQ(entry.at("summary").at("suppressed"), 1);
  EXPECT_EQ(entry.at("summary").at("unused-ignore"), 1);
  // The silenced finding is counted under its kind and again as suppressed, so the two numbers
  // overlap.
  EXPECT_EQ(entry.at("summary").at("ignored"), 1);

  const json sarif = json::parse(run({"--format=sarif"}).Out).at("runs").at(0).at("results");
  // Stops the test here if there are fewer than two results, since the checks below reach them by
  // index.
  ASSERT_GE(sarif.size(), 2u);
  EXPECT_EQ(sarif[0].at("ruleId"), "ignored");
  EXPECT_EQ(sarif[0].at("level"), "warning") << "a silenced finding never fails";
  // Both sides are parsed JSON, so the order of the members and the blanks between them do not
  // matter.
  EXPECT_EQ(sarif[0].at("suppressions"),
            json::parse(R"([{"kind": "inSource", "justification": "kept for \"2.01\""}])"));
  EXPECT_EQ(sarif[1].at("ruleId"), "unused-ignore");
  EXPECT_EQ(sarif[1].at("level"), "error");
  EXPECT_FALSE(sarif[1].contains("suppressions"));

  const std::string github = run({"--format=github"}).Out;
  // By default no command is written for a silenced finding; with --show-accepted it comes as a
  // notice, below the level of a warning or an error.
  EXPECT_EQ(github.find("NextKey"), std::string::npos) << github;
  EXPECT_NE(github.find("::error file=" + file.Path() + ",line=4,"), std::string::npos) << github;
  const std::string githubAll = run({"--format=github", "--show-accepted"}).Out;
  EXPECT_NE(githubAll.find("::notice file=" + file.Path() +
                           ",line=3,title=Key not in the key list::key 'NextKey' is not in the key "
                           "list (suppressed: 'kept for \"2.01\"')\n"),
            std::string::npos)
      << githubAll;

  const std::string html = run({"--format=html"}).Out;
  // The quotes of the reason become &quot; and the apostrophes around it &#39;, while the class on
  // the item sets it apart from findings that stand.
  EXPECT_NE(
      html.find("<li class=\"suppressed\"><span class=\"line\">3</span> key &#39;NextKey&#39; "
                "is not in the key list (suppressed: &#39;kept for &quot;2.01&quot;&#39;)"),
      std::string::npos)
      << html;
  EXPECT_NE(html.find("1 unused-ignore; 1 suppressed</p>"), std::string::npos) << html;
  EXPECT_NE(html.find("<td class=\"count\" data-kind=\"unused-ignore\">1</td>"), std::string::npos);
}

// --fix removes a comment that silences nothing, keeps one that cannot be
// read (its words may be mended), and leaves what a comment silences.
TEST(LintIgnoreComments, FixRemovesWhatSilencesNothingAndKeepsWhatIsMeant) {
  const TTempFile reference(kReference, "messages.eng");
  const TTempFile file(
      "Author=a\r\n"
      "; kestrine-lint: ignore duplicate -- two authors\r\n"
      "Author=b\r\n"
      "; kestrine-lint: ignore edges -- none here\r\n"
      "Setup_OKBtn=c\r\n"
      "; kestrine-lint: ignore bogus\r\n"
      "CS_Ok=d\r\n"
      "; kestrine-lint: ignore ignored\r\n",
      "messages.deu");
  const TLintResult fixed = RunLint({"--no-config", "--reference=" + reference.Path(), "--fix",
                                     "--fail-on=unused-ignore", file.Path()});
  // The comment with the unknown kind is left in the file, so an unused-ignore finding remains and
  // fails the run.
  EXPECT_EQ(fixed.Status, 1) << fixed.Out;
  // Binary mode keeps the CR LF ends as they are in the file, so the comparison covers them too.
  std::ifstream in(file.Path(), std::ios::binary);
  // The second Author line is still there: the comment above it keeps the duplicate from being
  // removed.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "Author=a\r\n"
            "; kestrine-lint: ignore duplicate -- two authors\r\n"
            "Author=b\r\n"
            "Setup_OKBtn=c\r\n"
            "; kestrine-lint: ignore bogus\r\n"
            "CS_Ok=d\r\n");
  EXPECT_NE(fixed.Out.find(":5: unused-ignore: 'bogus' is no kind"), std::string::npos)
      << fixed.Out;
}

// A baseline need not accept what a comment silences: it is not written.
TEST(LintIgnoreComments, ABaselineLeavesTheSilencedOut) {
  const TTempFile reference(kReference, "messages.eng");
  const TTempFile file(kSilenced, "messages.deu");
  // The baseline goes into the folder of the temporary file, next to the file it describes.
  const std::string baseline = file.Folder() + "/kestrine.baseline";
  const TLintResult written = RunLint({"--no-config", "--reference=" + reference.Path(),
                                       "--write-baseline=" + baseline, file.Path()});
  EXPECT_EQ(written.Err, "");
  std::ifstream in(baseline, std::ios::binary);
  const std::string entries(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(entries.find("NextKey"), std::string::npos) << entries;
  // The finding that no comment silences must be in the baseline. This also shows that the file
  // was written, since the check before would pass on an empty one.
  EXPECT_NE(entries.find("\tunused-ignore\t"), std::string::npos) << entries;
}

}  // namespace
}  // namespace kestrine::testing
