// --write-baseline and --baseline: findings accepted once and remembered; a
// moved line keeps its entry, a changed line loses it, and a baseline is
// written whole or not at all.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The lines of text that report findings on lines (PATH:LINE: ...).
std::string LineFindings(const std::string& text, const std::string& path) {
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at + 1);
    if (line.rfind(path + ":", 0) == 0 && line.size() > path.size() + 1 &&
        std::isdigit(static_cast<unsigned char>(line[path.size() + 1]))) {
      kept += line.substr(path.size());
    }
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return kept;
}

// An unknown key twice (the same line, so two entries alike), a repeat of a
// name, a line feed alone and a complete set of names otherwise missing.
constexpr const char* kFile = "Nope=1\r\nAuthor=a\r\nNope=1\r\nAuthor=b\r\nOther=2\r\n";

// The names in a folder, sorted, each followed by a blank.
std::string FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string listed;
  for (const std::string& name : names) listed += name + " ";
  return listed;
}

struct TFolder {
  TTempFile File{kFile, "messages.deu"};
  std::string Baseline = File.Folder() + "/kestrine.baseline";
};

TEST(LintBaseline, AcceptsWhatItWasWrittenWithAndNothingFails) {
  const TFolder folder;
  const TLintResult written =
      RunLint({"--write-baseline=" + folder.Baseline, "--format=summary", folder.File.Path()});
  EXPECT_EQ(written.Status, 1) << written.Err;
  const std::string baseline = Contents(folder.Baseline);
  // Sorted, tab-separated, the hash of the line's bytes or "-" for no line.
  EXPECT_EQ(baseline.substr(0, baseline.find('\n') + 1), "# kestrine-lint baseline 1\n");
  const std::string& p = folder.File.Path();
  EXPECT_NE(baseline.find(p + "\tduplicate\tAuthor\t"), std::string::npos) << baseline;
  EXPECT_NE(baseline.find(p + "\tmissing\tTarget\t-\n"), std::string::npos);
  const std::size_t nope = baseline.find(p + "\tignored\tNope\t");
  ASSERT_NE(nope, std::string::npos);
  const std::string nopeEntry = baseline.substr(nope, baseline.find('\n', nope) - nope + 1);
  EXPECT_EQ(nopeEntry.size(), p.size() + std::string("\tignored\tNope\t12345678\n").size());
  // The unknown key is given twice on lines alike: two entries alike.
  EXPECT_NE(baseline.find(nopeEntry + nopeEntry), std::string::npos) << baseline;

  const TLintResult again = RunLint({"--baseline=" + folder.Baseline, folder.File.Path()});
  EXPECT_EQ(again.Status, 0) << again.Out;
  EXPECT_EQ(LineFindings(again.Out, p), "");
  EXPECT_EQ(again.Out.find("missing: key"), std::string::npos) << again.Out;
  EXPECT_NE(again.Out.find(" 372 missing, 3 ignored, 1 duplicate; 1 of 373 keys of key list "),
            std::string::npos)
      << again.Out;
  EXPECT_NE(again.Out.find("; 376 accepted\n"), std::string::npos) << again.Out;

  const TLintResult shown =
      RunLint({"--baseline=" + folder.Baseline, "--show-accepted", folder.File.Path()});
  EXPECT_EQ(shown.Status, 0);
  EXPECT_EQ(LineFindings(shown.Out, p),
            ":1: ignored: key 'Nope' is not in the key list (accepted)\n"
            ":3: ignored: key 'Nope' is not in the key list (accepted)\n"
            ":4: duplicate: key 'Author' again, first given on line 2 (accepted)\n"
            ":5: ignored: key 'Other' is not in the key list (accepted)\n");
}

TEST(LintBaseline, AMovedLineStaysAcceptedAndAChangedOneIsNoLonger) {
  const TFolder folder;
  ASSERT_EQ(RunLint({"--write-baseline=" + folder.Baseline, folder.File.Path()}).Status, 1);
  // Lines moved, and Other's text changed.
  Write(folder.File.Path(), "Author=a\r\nOther=3\r\nAuthor=b\r\nNope=1\r\n\r\nNope=1\r\n");
  const TLintResult result = RunLint({"--baseline=" + folder.Baseline, folder.File.Path()});
  EXPECT_EQ(result.Status, 1);
  const std::string& p = folder.File.Path();
  EXPECT_EQ(LineFindings(result.Out, p), ":2: ignored: key 'Other' is not in the key list\n")
      << result.Out;
  // Its old entry matches nothing any more: told once, as a note.
  EXPECT_NE(result.Out.find(p + ": note: no longer found: ignored key 'Other' (the baseline's "
                                "line "),
            std::string::npos)
      << result.Out;
  EXPECT_NE(result.Out.find("; 375 accepted\n"), std::string::npos) << result.Out;
}

TEST(LintBaseline, JsonMarksAndSarifStatesEachFinding) {
  const TFolder folder;
  Write(folder.Baseline, "# kestrine-lint baseline 1\n" + folder.File.Path() +
                             "\tmissing\tTarget\t-\n" + folder.File.Path() +
                             "\tmissing\tGone\t-\n");
  const TLintResult json =
      RunLint({"--format=json", "--baseline=" + folder.Baseline, folder.File.Path()});
  const auto entry = nlohmann::json::parse(json.Out).at("files").at(0);
  EXPECT_EQ(entry.at("summary").at("accepted"), 1);
  int accepted = 0;
  for (const auto& finding : entry.at("findings")) {
    if (finding.at("accepted").get<bool>()) {
      ++accepted;
      EXPECT_EQ(finding.at("key"), "Target");
    }
  }
  EXPECT_EQ(accepted, 1);

  const TLintResult sarif =
      RunLint({"--format=sarif", "--baseline=" + folder.Baseline, folder.File.Path()});
  std::string states;
  const auto log = nlohmann::json::parse(sarif.Out);
  for (const auto& result : log.at("runs").at(0).at("results")) {
    const std::string state = result.at("baselineState");
    if (state == "new") continue;
    states += state + " " + result.at("ruleId").get<std::string>() + " " +
              result.at("message").at("text").get<std::string>() + " " +
              (result.contains("suppressions") ? result.at("suppressions").dump() : "") + "\n";
  }
  EXPECT_EQ(states,
            "unchanged missing key 'Target' [{\"kind\":\"external\"}]\n"
            "absent note no longer found: missing key 'Gone' (the baseline's line 3) \n");
}

TEST(LintBaseline, ReadsWhatAHandEditedOneHoldsAndRefusesAMalformedOneWithItsLine) {
  const TFolder folder;
  const std::string& p = folder.File.Path();
  Write(folder.Baseline, "# kestrine-lint baseline 1\r\n\r\n# kept on purpose\r\n" + p +
                             "\tmissing\tTarget\t-\r\n" + p + "\tignored\tOther\t-\r\n");
  const TLintResult edited = RunLint({"--baseline=" + folder.Baseline, folder.File.Path()});
  EXPECT_NE(edited.Out.find("; 1 accepted\n"), std::string::npos) << edited.Out << edited.Err;
  EXPECT_EQ(edited.Out.find("missing: key 'Target'"), std::string::npos);

  const std::string& b = folder.Baseline;
  const struct {
    std::string Bytes;
    std::string Error;
  } rows[] = {
      {"", b + ":1: empty: a baseline's first line is \"# kestrine-lint baseline 1\""},
      {"FILE\tmissing\tA\t-\n",
       b + ":1: not a kestrine-lint baseline: the first line must be \"# kestrine-lint baseline "
           "1\""},
      {"# kestrine-lint baseline 2\n",
       b + ":1: a baseline of another version (\"# kestrine-lint baseline 2\"); this "
           "kestrine-lint reads \"# kestrine-lint baseline 1\""},
      {"# kestrine-lint baseline 1\nf\tmissing\tA\n",
       b + ":2: an entry is FILE, KIND, KEY and HASH separated by tabs; this line has 3 fields."},
      {"# kestrine-lint baseline 1\n\nf\tlost\tA\t-\n", b + ":3: unknown kind \"lost\""},
      {"# kestrine-lint baseline 1\nf\tmissing\tA\t1234\n",
       b + ":2: the hash \"1234\" is neither eight hex digits nor \"-\""},
      {"# kestrine-lint baseline 1\nf\\q\tmissing\tA\t-\n",
       b + ":2: a backslash starts neither \"\\\\\" nor \"\\xHH\""},
      {"# kestrine-lint baseline 1\n\tmissing\tA\t-\n", b + ":2: the file is empty."},
  };
  for (const auto& row : rows) {
    Write(b, row.Bytes);
    const TLintResult result = RunLint({"--baseline=" + b, folder.File.Path()});
    EXPECT_EQ(result.Status, 2) << row.Bytes;
    EXPECT_EQ(result.Out, "") << row.Bytes;
    EXPECT_EQ(result.Err, "kestrine-lint: " + row.Error + "\n") << row.Bytes;
  }
  const TLintResult absent = RunLint({"--baseline=" + b + ".none", folder.File.Path()});
  EXPECT_EQ(absent.Status, 2);
  EXPECT_EQ(absent.Err,
            "kestrine-lint: Cannot open file \"" + b + ".none\". No such file or directory.\n");
}

// Two programs write the same baseline again and again while a reader reads
// it: every read finds a whole baseline, one of the two, and no temporary
// file is left beside it.
TEST(LintBaseline, IsNeverSeenHalfWritten) {
  const TFolder folder;
  const TTempFile other(std::string(kFile) + "Extra=1\r\n", "messages.fra");
  ASSERT_EQ(RunLint({"--write-baseline=" + folder.Baseline, folder.File.Path()}).Status, 1);
  const std::string first = Contents(folder.Baseline);
  ASSERT_EQ(RunLint({"--write-baseline=" + folder.Baseline, other.Path()}).Status, 1);
  const std::string second = Contents(folder.Baseline);
  ASSERT_NE(first, second);
  const auto writer = [&](const std::string& file) {
    for (int i = 0; i < 20; ++i) RunLint({"--write-baseline=" + folder.Baseline, file});
  };
  std::thread one(writer, folder.File.Path());
  std::thread two(writer, other.Path());
  int reads = 0, torn = 0;
  for (; reads < 400; ++reads) {
    const std::string seen = Contents(folder.Baseline);
    if (seen != first && seen != second) ++torn;
  }
  one.join();
  two.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_EQ(FolderEntries(folder.File.Folder()), "kestrine.baseline messages.deu ");
}

TEST(LintBaseline, ThatCannotBeWrittenEndsWithStatus2AndLeavesWhatWasThere) {
  const TFolder folder;
  const std::string& f = folder.File.Folder();
  std::filesystem::create_directory(f + "/taken");
  Write(f + "/taken/kept", "x");
  const struct {
    std::string Path;
    const char* Reason;
  } rows[] = {
      {f + "/none/kestrine.baseline", "No such file or directory"},
      {f + "/taken", "Is a directory"},
  };
  for (const auto& row : rows) {
    const TLintResult result = RunLint({"--write-baseline=" + row.Path, folder.File.Path()});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Err,
              "kestrine-lint: Cannot write file \"" + row.Path + "\". " + row.Reason + ".\n");
  }
  EXPECT_EQ(Contents(f + "/taken/kept"), "x");
  // No temporary file is left behind.
  EXPECT_EQ(FolderEntries(f), "messages.deu taken ");
}

}  // namespace
}  // namespace kestrine::testing
