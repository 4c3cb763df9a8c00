// The kinds table is the one list of kinds: the reports count what it counts,
// and --help and the manual page name what it holds.
#include <gtest/gtest.h>

#include <cctype>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check/finding_kinds.h"
#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using TNames = std::vector<std::string>;

TNames NamesOfRows(bool countedOnly) {
  TNames names;
  for (const TFindingKindRow& row : FindingKinds) {
    if (!countedOnly || row.Counter != nullptr) names.emplace_back(row.Name);
  }
  return names;
}

std::set<std::string> AsSet(const TNames& names) {
  return {names.begin(), names.end()};
}

// The words the manual page sets in bold (.B and .BR lines) from the line that
// starts with `from` up to the first that starts with `to`.
TNames BoldWords(const std::string& page, const std::string& from, const std::string& to) {
  std::istringstream lines(page);
  std::string line;
  bool within = false;
  TNames words;
  while (std::getline(lines, line)) {
    if (!within) {
      within = line.rfind(from, 0) == 0;
      continue;
    }
    if (line.rfind(to, 0) == 0) break;
    const std::size_t start = line.rfind(".B ", 0) == 0 ? 3 : line.rfind(".BR ", 0) == 0 ? 4 : 0;
    if (start == 0) continue;
    // A name's hyphen is written "\-".
    std::string word;
    std::size_t end = start;
    for (; end < line.size(); ++end) {
      if (line[end] >= 'a' && line[end] <= 'z') {
        word += line[end];
      } else if (line.compare(end, 2, "\\-") == 0 && !word.empty()) {
        word += '-';
        ++end;
      } else {
        break;
      }
    }
    if (!word.empty() && (end == line.size() || line[end] == ' ' || line[end] == ',')) {
      words.push_back(word);
    }
  }
  return words;
}

// Whether the summary line gives a count of the kind: ": N name" or ", N name",
// ended by ",", ";" or the line's end.
bool CountIn(const std::string& summary, const std::string& name) {
  for (std::size_t at = summary.find(" " + name); at != std::string::npos;
       at = summary.find(" " + name, at + 1)) {
    const std::size_t after = at + 1 + name.size();
    if (after >= summary.size() || std::string(",;\n").find(summary[after]) == std::string::npos) {
      continue;
    }
    std::size_t digits = at;
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(summary[digits - 1]))) --digits;
    if (digits < at && digits >= 2 && summary[digits - 1] == ' ' &&
        (summary[digits - 2] == ':' || summary[digits - 2] == ',')) {
      return true;
    }
  }
  return false;
}

std::string ManPage() {
  std::ifstream file(KESTRINE_LINT_MAN_PAGE, std::ios::binary);
  EXPECT_TRUE(file) << KESTRINE_LINT_MAN_PAGE;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(LintKinds, ManPageNamesEveryKindWhereItListsThem) {
  const std::string page = ManPage();
  EXPECT_EQ(AsSet(BoldWords(page, R"(.BI \-\-fail\-on)", "The default is")),
            AsSet(NamesOfRows(true)));
  // The text format's entry lists every kind, in the table's order.
  EXPECT_EQ(BoldWords(page, "The kinds are", "Notes explain"), NamesOfRows(false));
}

TEST(LintKinds, HelpNamesEveryKind) {
  const TLintResult help = RunLint({"--help"});
  ASSERT_EQ(help.Status, 0);
  const std::size_t from = help.Out.find("comma-separated, from ");
  ASSERT_NE(from, std::string::npos) << help.Out;
  const std::size_t start = from + std::string("comma-separated, from ").size();
  std::string listed = help.Out.substr(start, help.Out.find(" (default", start) - start);
  std::replace(listed.begin(), listed.end(), ',', ' ');
  std::istringstream words(listed);
  EXPECT_EQ(TNames(std::istream_iterator<std::string>(words), {}), NamesOfRows(true))
      << "--fail-on's kinds";
  // The sentence names every kind (below); the help gives it as it is.
  EXPECT_NE(Unwrapped(help.Out).find(KindsSentence()), std::string::npos) << help.Out;
}

TEST(LintKinds, KindsSentenceGlossesEachKindOnceInTheTablesOrder) {
  const std::string sentence = KindsSentence();
  std::size_t at = 0;
  for (const TFindingKindRow& row : FindingKinds) {
    std::string named(row.Name);
    if (!row.Gloss.empty()) named += " (" + std::string(row.Gloss) + ")";
    const std::size_t found = sentence.find(" " + named, at);
    ASSERT_NE(found, std::string::npos) << row.Name << " in: " << sentence;
    at = found + named.size();
  }
  EXPECT_NE(sentence.find("with --texts-from: empty"), std::string::npos) << sentence;
  EXPECT_NE(sentence.find("with --texts-was too: stale"), std::string::npos) << sentence;
}

// Every kind the table counts has its count in the summary line, in the JSON
// summary and as a column of the HTML page, once its texts and the width
// budgets are given and the file has an ignore comment.
TEST(LintKinds, EveryReportCountsEveryCountedKind) {
  const std::string eng = std::string(KESTRINE_EXAMPLES_DIR) + "/messages.eng";
  std::ifstream example(std::string(KESTRINE_EXAMPLES_DIR) + "/messages.jpn", std::ios::binary);
  const TTempFile jpn(std::string(std::istreambuf_iterator<char>(example), {}) +
                          "; kestrine-lint: ignore note -- no key line follows\r\n",
                      "messages.jpn");
  const TTempFile project("[width]\n\"*\" = 1000\n", "kestrine-lint.toml");
  const TNames texts = {"--texts-from=" + eng, "--texts-was=" + eng, jpn.Path()};
  const auto run = [&](const std::string& format) {
    TNames args = {"--config=" + project.Path(), "--format=" + format};
    args.insert(args.end(), texts.begin(), texts.end());
    return RunLint(args).Out;
  };
  const std::string summary = run("summary");
  const auto json = nlohmann::json::parse(run("json")).at("files").at(0).at("summary");
  const std::string html = run("html");
  for (const TFindingKindRow& row : FindingKinds) {
    if (row.Counter == nullptr) continue;
    const std::string name(row.Name);
    EXPECT_TRUE(CountIn(summary, name)) << name;
    const auto& counts = row.Texts == TTextsHeld::None ? json : json.at("texts");
    EXPECT_TRUE(counts.contains(name)) << name;
    EXPECT_NE(html.find("<th>" + name + "</th>"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace kestrine::testing
