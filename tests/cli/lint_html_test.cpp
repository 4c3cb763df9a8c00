// The HTML page: what a file holds is escaped, and its control characters
// show as their symbols, as in the text report; each file's findings come
// grouped by kind, folded, with the missing keys as one list.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(LintHtml, EscapesMarkupAndShowsControlCharactersAsSymbols) {
  // An overlong form makes U+0001 in the key; DEL stays itself.
  const TLintResult result =
      RunLint({"--format=html", "-"}, "Au\xC0\x81th\x7F<b>&'\"=1\r\nAuthor=x\r\n");
  EXPECT_EQ(result.Status, 1);
  EXPECT_NE(
      result.Out.find("<li><span class=\"line\">1</span> key &#39;Au\xE2\x90\x81th\xE2\x90\xA1"
                      "&lt;b&gt;&amp;&#39;&quot;&#39; is not in the key list</li>"),
      std::string::npos)
      << result.Out;
  for (const char c : result.Out) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 || byte == '\n') << "control byte " << int(byte);
    EXPECT_NE(byte, 0x7F);
  }
  EXPECT_EQ(result.Out.find("<b>"), std::string::npos);
  EXPECT_NE(result.Out.find("<span class=\"keys\">1 of 373</span>"), std::string::npos);
}

TEST(LintHtml, GroupsEachFilesFindingsByKindFoldedInTheTablesOrder) {
  // Lines 1 and 4 are not in the key list, line 3 repeats line 2's key.
  const TLintResult result =
      RunLint({"--format=html", "--no-config", "-"}, "Nope=1\r\nAuthor=a\r\nAuthor=b\r\nNah=2\r\n");
  ASSERT_EQ(result.Status, 1);
  const std::string& page = result.Out;
  const std::size_t ignored = page.find(
      "<details class=\"ignored fails\"><summary>ignored 2</summary><ol>\n"
      "<li><span class=\"line\">1</span> key &#39;Nope&#39; is not in the key list</li>\n"
      "<li><span class=\"line\">4</span> key &#39;Nah&#39; is not in the key list</li>\n"
      "</ol></details>\n");
  const std::size_t duplicate = page.find(
      "<details class=\"duplicate fails\"><summary>duplicate 1</summary><ol>\n"
      "<li><span class=\"line\">3</span> key &#39;Author&#39; again, first given on line 2</li>\n"
      "</ol></details>\n");
  // The 372 keys not given, in key-list order, one list.
  const std::size_t missing = page.find(
      "<details class=\"missing fails\"><summary>missing 372</summary><p class=\"keys\">");
  ASSERT_NE(ignored, std::string::npos) << page;
  ASSERT_NE(duplicate, std::string::npos) << page;
  ASSERT_NE(missing, std::string::npos) << page;
  EXPECT_LT(ignored, duplicate);
  EXPECT_LT(duplicate, missing);
  const std::size_t keysStart = page.find("<p class=\"keys\">", missing) + 16;
  const std::string keys = page.substr(keysStart, page.find("</p>", keysStart) - keysStart);
  EXPECT_EQ(Occurrences(keys, " "), 371u) << "a blank between keys";
  EXPECT_EQ(keys.find("Author"), std::string::npos);
  EXPECT_EQ(keys.find("Target TextFontFolderName DateTimeFormat "), 0u) << keys;
  // The file's counts open its section; the overview, written last, is shown
  // first; nothing unfolds by itself, runs or loads.
  EXPECT_NE(page.find("<h2>&lt;stdin&gt;</h2>\n<p class=\"counts\">4 lines; 1 of 373 keys given; "
                      "2 ignored, 1 duplicate, 372 missing</p>\n"),
            std::string::npos)
      << page;
  EXPECT_LT(page.find("<section"), page.find("<div class=\"overview\">"));
  EXPECT_NE(page.find(".overview{order:-1}"), std::string::npos);
  EXPECT_EQ(page.find(" open"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("http"), std::string::npos);
}

// An untouched copy of the English file has a text left as the reference's
// on every line: the page lists their keys, as it lists the missing ones.
TEST(LintHtml, ListsTextsLeftAsTheReferencesByTheirKeys) {
  const std::string english = std::string(KESTRINE_EXAMPLES_DIR) + "/messages.eng";
  const TLintResult result =
      RunLint({"--format=html", "--no-config", "--texts-from=" + english, "-"},
              "Author=The team\r\nTarget=x\r\nSetup_OKBtn=OK\r\n");
  const std::string& page = result.Out;
  EXPECT_NE(page.find("<details class=\"untranslated\"><summary>untranslated 1</summary><p "
                      "class=\"keys\">Setup_OKBtn</p></details>\n"),
            std::string::npos)
      << page;
}

TEST(LintHtml, MarksStaleOnceAndAcceptedFindingsInTheirGroups) {
  const TTempFile was("Author=The team\r\nTarget=Kestrine\r\n", "messages.eng.old");
  const TTempFile now("Author=The Kestrine team\r\nTarget=Kestrine\r\n", "messages.eng");
  const TTempFile translation("Author=Das Team\r\nNope=1\r\nNah=2\r\n", "messages.deu");
  const TTempFile baseline("", "kestrine.baseline");
  const std::vector<std::string> texts = {"--no-config", "--texts-from=" + now.Path(),
                                          "--texts-was=" + was.Path()};
  // Accept every finding, then keep only the first unknown key and missing
  // key (Target) accepted.
  std::vector<std::string> write = texts;
  write.insert(write.end(), {"--write-baseline=" + baseline.Path(), translation.Path()});
  RunLint(write);
  std::string all;
  {
    std::ifstream in(baseline.Path(), std::ios::binary);
    all.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string kept;
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t end = all.find('\n', at) + 1;
    const std::string line = all.substr(at, end - at);
    if (line[0] == '#' || line.find("\tNope\t") != std::string::npos ||
        line.find("\tTarget\t") != std::string::npos) {
      kept += line;
    }
    at = end;
  }
  std::ofstream(baseline.Path(), std::ios::binary | std::ios::trunc) << kept;

  std::vector<std::string> run = texts;
  run.insert(run.end(), {"--format=html", "--baseline=" + baseline.Path(), translation.Path()});
  const TLintResult result = RunLint(run);
  const std::string& page = result.Out;
  EXPECT_EQ(page.find("stale stale"), std::string::npos);
  EXPECT_EQ(Occurrences(page, "<details class=\"stale\"><summary>stale 1</summary>"), 1u) << page;
  EXPECT_NE(page.find("<li class=\"accepted\"><span class=\"line\">2</span> key &#39;Nope&#39;"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<li><span class=\"line\">3</span> key &#39;Nah&#39;"), std::string::npos);
  EXPECT_NE(page.find("<p class=\"keys\">"), std::string::npos);
  // Target is the key list's first key.
  EXPECT_NE(
      page.find("<p class=\"keys\"><span class=\"accepted\">Target</span> TextFontFolderName "),
      std::string::npos)
      << page;
}

}  // namespace
}  // namespace kestrine::testing
