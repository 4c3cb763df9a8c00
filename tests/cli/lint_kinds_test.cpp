// The kinds table is the one list of kinds: the reports count what it counts,
// and --help and the manual page name what it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check/finding_kinds.h"
#include "lint_process.h"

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
  const std::regex bold(R"(^\.BR? ([a-z]+)( |,|$).*)");
  while (std::getline(lines, line)) {
    if (!within) {
      within = line.rfind(from, 0) == 0;
      continue;
    }
    if (line.rfind(to, 0) == 0) break;
    std::smatch match;
    if (std::regex_match(line, match, bold)) words.push_back(match[1]);
  }
  return words;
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
  std::smatch match;
  ASSERT_TRUE(std::regex_search(help.Out, match, std::regex(R"(from ([a-z, ]+) \(default)")));
  std::string listed = match[1];
  std::replace(listed.begin(), listed.end(), ',', ' ');
  std::istringstream words(listed);
  EXPECT_EQ(TNames(std::istream_iterator<std::string>(words), {}), NamesOfRows(true))
      << "--fail-on's kinds";
  const std::size_t kinds = help.Out.find("Kinds:");
  ASSERT_NE(kinds, std::string::npos);
  for (const std::string& name : NamesOfRows(false)) {
    EXPECT_TRUE(std::regex_search(help.Out.substr(kinds), std::regex("[ \n]" + name + "[ ,(]")))
        << name << " is not among the text format's kinds";
  }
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
// summary and as a column of the HTML page, once its texts are given.
TEST(LintKinds, EveryReportCountsEveryCountedKind) {
  const std::string eng = std::string(KESTRINE_EXAMPLES_DIR) + "/messages.eng";
  const std::string jpn = std::string(KESTRINE_EXAMPLES_DIR) + "/messages.jpn";
  const TNames texts = {"--texts-from=" + eng, "--texts-was=" + eng, jpn};
  const auto run = [&texts](const std::string& format) {
    TNames args = {"--no-config", "--format=" + format};
    args.insert(args.end(), texts.begin(), texts.end());
    return RunLint(args).Out;
  };
  const std::string summary = run("summary");
  const auto json = nlohmann::json::parse(run("json")).at("files").at(0).at("summary");
  const std::string html = run("html");
  for (const TFindingKindRow& row : FindingKinds) {
    if (row.Counter == nullptr) continue;
    const std::string name(row.Name);
    EXPECT_TRUE(std::regex_search(summary, std::regex("[:,] [0-9]+ " + name + "[,;\n]"))) << name;
    const auto& counts = row.Texts == TTextsHeld::None ? json : json.at("texts");
    EXPECT_TRUE(counts.contains(name)) << name;
    EXPECT_NE(html.find("<th>" + name + "</th>"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace kestrine::testing
