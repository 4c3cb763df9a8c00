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

#include "check/baseline.h"
#include "check/finding_kinds.h"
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
  // The file is named from the baseline's folder.
  EXPECT_NE(baseline.find("\nmessages.deu\tduplicate\tAuthor\t"), std::string::npos) << baseline;
  EXPECT_NE(baseline.find("\nmessages.deu\tmissing\tTarget\t-\n"), std::string::npos);
  const std::size_t nope = baseline.find("\nmessages.deu\tignored\tNope\t") + 1;
  ASSERT_NE(nope, 0u);
  const std::string nopeEntry = baseline.substr(nope, baseline.find('\n', nope) - nope + 1);
  EXPECT_EQ(nopeEntry.size(), std::string("messages.deu\tignored\tNope\t12345678\n").size());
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

std::string Repeated(std::string_view text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// As the error shows it, with a full stop.
constexpr const char* kBadEscape =
    "a backslash starts neither \"\\\\\", \"\\xHH\" nor, at the end of a key, \"\\h\" and 16 hex "
    "digits.";

// A path written as Windows shows it.
constexpr const char* kBadFileEscape =
    "the file has a backslash that starts no escape: a baseline separates folders by \"/\", "
    "and \"\\\\\" is a backslash in a name.";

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
      {"# kestrine-lint baseline 1\nlang\\messages.jpn\tmissing\tA\t-\n",
       b + ":2: " + kBadFileEscape},
      {"# kestrine-lint baseline 1\nf\tmissing\tA\\q\t-\n", b + ":2: " + kBadEscape},
      {"# kestrine-lint baseline 1\nf\\h0123456789abcdef\tmissing\tA\t-\n",
       b + ":2: " + kBadFileEscape},
      // The hash of a long key ends it, and has sixteen digits.
      {"# kestrine-lint baseline 1\nf\tmissing\tA\\h0123456789abcdef0\t-\n",
       b + ":2: " + kBadEscape},
      {"# kestrine-lint baseline 1\nf\tmissing\tA\\h0123456789abcde\t-\n", b + ":2: " + kBadEscape},
      {"# kestrine-lint baseline 1\nf\tmissing\t" + std::string(257, 'k') +
           "\\h0123456789abcdef\t-\n",
       b + ":2: a long key's start, before \"\\h\", is longer than 256 bytes."},
      {"# kestrine-lint baseline 1\n\tmissing\tA\t-\n", b + ":2: the file is empty."},
      // A lone CR ends a line as LF and CR LF do.
      {"# kestrine-lint baseline 1\rf\tmissing\tA\t-\r\n\nf\tlost\tA\t-\r",
       b + ":4: unknown kind \"lost\""},
      // A line of megabytes is quoted by its first 80 characters.
      {"# kestrine-lint baseline " + std::string(3 << 20, 'x'),
       b + ":1: a baseline of another version (\"# kestrine-lint baseline " + std::string(55, 'x') +
           "...\"); this kestrine-lint reads \"# kestrine-lint baseline 1\""},
      {"# kestrine-lint baseline 1\nf\t" + std::string(3 << 20, 'q') + "\tA\t-\n",
       b + ":2: unknown kind \"" + std::string(80, 'q') + "...\""},
      {"# kestrine-lint baseline 1\nf\tmissing\tA\t" + Repeated("\xE6\x97\xA5", 81) + "\n",
       b + ":2: the hash \"" + Repeated("\xE6\x97\xA5", 80) +
           "...\" is neither eight hex digits nor \"-\""},
      {"# kestrine-lint baseline 1\nf\tmissing\tA\t" + Repeated("\xE6\x97\xA5", 80) + "\n",
       b + ":2: the hash \"" + Repeated("\xE6\x97\xA5", 80) +
           "\" is neither eight hex digits nor \"-\""},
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

// As an editor saves it: a byte-order mark first, lines ended by CR LF, CR
// or LF, or by all three; the entries' lines are counted the same.
TEST(LintBaseline, ReadsAByteOrderMarkAndEveryLineEnd) {
  const TFolder folder;
  const std::string& p = folder.File.Path();
  const std::string target = p + "\tmissing\tTarget\t-";
  const std::string gone = p + "\tmissing\tGone\t-";
  const std::string header = "# kestrine-lint baseline 1";
  const std::string mark = "\xEF\xBB\xBF";
  const struct {
    const char* Name;
    std::string Bytes;
    int GoneLine;
  } rows[] = {
      {"LF", header + "\n" + target + "\n\n" + gone + "\n", 4},
      {"CR LF and a mark", mark + header + "\r\n" + target + "\r\n\r\n" + gone + "\r\n", 4},
      {"CR", header + "\r" + target + "\r\r" + gone + "\r", 4},
      {"CR, a mark, no last end", mark + header + "\r" + target + "\r\r" + gone, 4},
      {"all three", header + "\r\n# kept\r" + target + "\n\r\n" + gone, 5},
  };
  for (const auto& row : rows) {
    Write(folder.Baseline, row.Bytes);
    const TLintResult result = RunLint({"--baseline=" + folder.Baseline, p});
    EXPECT_EQ(result.Err, "") << row.Name;
    EXPECT_NE(result.Out.find("; 1 accepted\n"), std::string::npos) << row.Name << result.Out;
    EXPECT_NE(
        result.Out.find(p + ": note: no longer found: missing key 'Gone' (the baseline's line " +
                        std::to_string(row.GoneLine) + ")"),
        std::string::npos)
        << row.Name << result.Out;
  }
}

// A key longer than 256 bytes is written as its start, cut where a character
// starts, and the hash of all of it; a key of megabytes, on a line too long to
// hold, too. Read back, or written whole as older versions wrote it, the entry
// accepts that key and not one that differs in a byte in its middle.
TEST(LintBaseline, ALongKeyIsWrittenAsItsStartAndHashAndMatchedByAllOfIt) {
  const struct {
    const char* Name;
    std::string Key;
    std::string Start;
  } rows[] = {
      {"256 bytes, whole", std::string(256, 'k'), std::string(256, 'k')},
      {"257 bytes", std::string(257, 'k'), std::string(256, 'k')},
      {"a character across the cut", std::string(255, 'k') + "\xE6\x97\xA5k",
       std::string(255, 'k')},
      {"3 MiB", Repeated("key", 1 << 20), Repeated("key", 85) + "k"},
  };
  for (const auto& row : rows) {
    const bool summed = row.Key.size() > 256;
    const TFolder folder;
    const std::string& p = folder.File.Path();
    Write(p, row.Key + "=v\r\n");
    ASSERT_EQ(RunLint({"--write-baseline=" + folder.Baseline, "--format=summary", p}).Status, 1);
    const std::string written = Contents(folder.Baseline);
    // The entry: its file as the baseline names it, the kind, the key's
    // start, then "\h" and sixteen hex digits when the key is long, a tab and
    // the line's hash.
    const std::string keyStart = "\tignored\t" + row.Start;
    const std::size_t key = written.find(keyStart);
    ASSERT_NE(key, std::string::npos) << row.Name << ": " << written.substr(0, 500);
    const std::size_t at = written.rfind('\n', key) + 1;
    const std::string entry = written.substr(at, written.find('\n', key) - at);
    const std::size_t afterStart = key - at + keyStart.size();
    EXPECT_EQ(entry.size(), afterStart + (summed ? 18 : 0) + 9) << row.Name;
    EXPECT_EQ(entry.substr(afterStart, summed ? 2 : 1), summed ? "\\h" : "\t") << row.Name;

    std::string changed = row.Key;
    changed[changed.size() / 2] = 'X';
    const std::string keyWhole = written.substr(0, key) + "\tignored\t" + row.Key +
                                 entry.substr(entry.rfind('\t')) +
                                 written.substr(at + entry.size());
    for (const std::string& baseline : {written, keyWhole}) {
      Write(folder.Baseline, baseline);
      Write(p, row.Key + "=v\r\n");
      const TLintResult same = RunLint({"--baseline=" + folder.Baseline, "--format=summary", p});
      EXPECT_EQ(same.Status, 0) << row.Name << same.Err;
      EXPECT_NE(same.Out.find("; 374 accepted\n"), std::string::npos) << row.Name << same.Out;
      Write(p, changed + "=v\r\n");
      const TLintResult other = RunLint({"--baseline=" + folder.Baseline, p});
      EXPECT_EQ(other.Status, 1) << row.Name;
      EXPECT_NE(other.Out.find(p + ":1: ignored: key '" + changed.substr(0, 100)),
                std::string::npos)
          << row.Name;
      EXPECT_NE(other.Out.find(p + ": note: no longer found: ignored key '" + row.Start +
                               (summed ? "...'" : "'")),
                std::string::npos)
          << row.Name;
    }
  }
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
  // A baseline made read-only is kept from any writer, root too.
  ASSERT_EQ(RunLint({"--write-baseline=" + folder.Baseline, folder.File.Path()}).Status, 1);
  const std::string written = Contents(folder.Baseline);
  namespace fs = std::filesystem;
  fs::permissions(folder.Baseline,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Write(folder.File.Path(), "Other=1\r\n");
  const struct {
    std::string Path;
    const char* Reason;
  } rows[] = {
      {f + "/none/kestrine.baseline", "No such file or directory"},
      {f + "/taken", "Is a directory"},
      {folder.Baseline, "The file is read-only"},
  };
  for (const auto& row : rows) {
    const TLintResult result = RunLint({"--write-baseline=" + row.Path, folder.File.Path()});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Err,
              "kestrine-lint: Cannot write file \"" + row.Path + "\". " + row.Reason + ".\n");
  }
  EXPECT_EQ(Contents(f + "/taken/kept"), "x");
  EXPECT_EQ(Contents(folder.Baseline), written);
  EXPECT_EQ(fs::status(folder.Baseline).permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // No temporary file is left behind.
  EXPECT_EQ(FolderEntries(f), "kestrine.baseline messages.deu taken ");
}

// The bytes of a baseline handed to its reader blockSize at a time.
TBaseline BaselineOf(const std::string& bytes, std::size_t blockSize) {
  return TBaseline("kestrine.baseline", [&](const TBlockSink& onBlock) {
    for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
      onBlock(bytes.data() + at, std::min(blockSize, bytes.size() - at));
    }
  });
}

// However its bytes arrive, a line end, an escape or the byte-order mark cut
// between two blocks, the reader reads the same entries.
TEST(BaselineReader, ReadsTheSameEntriesWhateverBlocksTheBytesComeIn) {
  const std::string bytes =
      "\xEF\xBB\xBF# kestrine-lint baseline 1\r\n"
      "# kept\r"
      "\\x23a\\\\b\tmissing\tTa\\x09b\t-\r\n"
      "f\tignored\tk\\h00000000000000fF\t0123abCD\n"
      "f\tduplicate\t\t-\r";
  for (const std::size_t blockSize :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, bytes.size()}) {
    const TBaseline baseline = BaselineOf(bytes, blockSize);
    std::string read;
    for (const TBaselineEntry& entry : baseline.Entries()) {
      read += std::to_string(entry.SourceLine) + " " + std::string(entry.File) + "|" +
              std::string(KindRow(entry.Kind).Name) + "|" + std::string(entry.Key.Text) + "|" +
              (entry.Key.WholeHash ? std::to_string(*entry.Key.WholeHash) : "-") + "|" +
              (entry.LineHash ? std::to_string(*entry.LineHash) : "-") + "\n";
    }
    EXPECT_EQ(read,
              "3 #a\\b|missing|Ta\tb|-|-\n"
              "4 f|ignored|k|255|19114957\n"
              "5 f|duplicate||-|-\n")
        << "blocks of " << blockSize;
  }
}

// A long key's start and hash cannot be taken for a key: a backslash of a
// key is written "\\".
TEST(BaselineReader, TellsALongKeysStartAndHashFromAKeyThatLooksLikeThem) {
  const std::vector<TBaselineFinding> findings = {
      {"f", TFindingKind::Ignored, "a\\h0123456789abcdef", std::nullopt, std::nullopt},
      {"f", TFindingKind::Ignored, "a", 0x0123456789abcdefu, std::nullopt},
  };
  const std::string written = FormatBaseline(findings);
  EXPECT_NE(written.find("\nf\tignored\ta\\\\h0123456789abcdef\t-\n"), std::string::npos)
      << written;
  EXPECT_NE(written.find("\nf\tignored\ta\\h0123456789abcdef\t-\n"), std::string::npos) << written;
  const TBaseline read = BaselineOf(written, written.size());
  ASSERT_EQ(read.Entries().size(), 2u);
  for (const TBaselineFinding& finding : findings) {
    EXPECT_EQ(std::count_if(
                  read.Entries().begin(), read.Entries().end(),
                  [&](const TBaselineEntry& entry) { return entry.Key == finding.BaselineKey(); }),
              1)
        << finding.Key;
  }
}

// An entry of a key of megabytes, written whole as older versions wrote it or
// as its start and hash, is matched by the key handed over a part at a time,
// and by no key one byte different, longer or shorter. The findings here have
// no line, so only the key tells them apart.
TEST(BaselineKeys, ALongKeyMatchesItselfAndNoKeyOneByteDifferent) {
  const std::string key = Repeated("0123456789", 300000);
  TKeySummary summary;
  summary.Add(key);
  const TBaselineKey summed = summary.Key();
  ASSERT_TRUE(summed.WholeHash);
  EXPECT_EQ(summed.Text, key.substr(0, 256));
  const std::string asWritten = FormatBaseline(
      {{"f", TFindingKind::Missing, std::string(summed.Text), summed.WholeHash, std::nullopt}});
  const std::string keyWhole = "# kestrine-lint baseline 1\nf\tmissing\t" + key + "\t-\n";

  std::string middle = key;
  middle[middle.size() / 2] = 'X';
  const struct {
    const char* Name;
    std::string Key;
    bool Matches;
  } rows[] = {
      {"itself", key, true},
      {"a byte in its middle changed", middle, false},
      {"a byte longer", key + "0", false},
      {"a byte shorter", key.substr(0, key.size() - 1), false},
      {"its first 256 bytes", key.substr(0, 256), false},
  };
  for (const std::string& baseline : {asWritten, keyWhole}) {
    for (const auto& row : rows) {
      TBaselineRun run(BaselineOf(baseline, std::size_t{1} << 20), false);
      run.StartFile("f");
      TKeySummary parts;
      for (std::size_t at = 0; at < row.Key.size(); at += 4093) {
        parts.Add(std::string_view(row.Key).substr(at, 4093));
      }
      EXPECT_EQ(run.Accepts(TFindingKind::Missing, parts.Key(), std::nullopt), row.Matches)
          << row.Name << (baseline == keyWhole ? ", written whole" : "");
    }
  }
}

TEST(BaselineStart, IsTheFirstLineOfABaselineOfAnyVersion) {
  const struct {
    std::string Bytes;
    bool IsStart;
  } rows[] = {
      {"# kestrine-lint baseline 1\nf\tmissing\tA\t-\n", true},
      {"\xEF\xBB\xBF# kestrine-lint baseline 1\r\n", true},
      {"# kestrine-lint baseline 1", true},
      {"# kestrine-lint baseline 12\rf", true},
      {"# kestrine-lint baseline \n", false},
      {"# kestrine-lint baseline 1x\n", false},
      {" # kestrine-lint baseline 1\n", false},
      {"\xEF\xBB\xBF", false},
      {"", false},
      {"Author=me\r\n", false},
  };
  for (const auto& row : rows) EXPECT_EQ(IsBaselineStart(row.Bytes), row.IsStart) << row.Bytes;
}

}  // namespace
}  // namespace kestrine::testing
