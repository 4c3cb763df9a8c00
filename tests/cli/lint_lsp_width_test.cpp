// Width budgets in the editor: the text report's findings, each on the part
// of the text past its budget; the key's width on hover; and a pattern that
// names no key as a warning on its row of the project file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lint_lsp_session.h"
#include "lint_lsp_text_findings.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

TEST(LintLspWidth, TheRangeIsThePartPastTheBudgetAndHoverTellsTheCells) {
  // ｱｲｳ take a cell each and アイ two: イ is the first that does not fit in
  // 5. The tab, which the window drops, counts nothing and moves the range.
  const std::string text = "CS_Title=ｱ\tｲｳアイx\r\nCS_Help=fits\r\n";
  TTempFile file(text, "messages.jpn");
  const std::string project = file.Folder() + "/kestrine-lint.toml";
  std::ofstream(file.Folder() + "/keys.eng", std::ios::binary) << "CS_Title=a\r\nCS_Help=a\r\n";
  std::ofstream(project) << "reference = \"keys.eng\"\n"
                            "[width]\n"
                            "\"CS_Title\" = 5\n"
                            "\"CS_Help\" = 4\n"
                            "\"Foo*\" = 3\n";
  const auto hover = [&](int id, int line) {
    return Request(id, "textDocument/hover",
                   {{"textDocument", {{"uri", Uri(file.Path())}}},
                    {"position", {{"line", line}, {"character", 2}}}});
  };
  const json firstRow = {{"start", {{"line", 0}, {"character", 0}}},
                         {"end", {{"line", 0}, {"character", 0}}}};
  const std::string actions =
      Request(4, "textDocument/codeAction",
              {{"textDocument", {{"uri", Uri(file.Path())}}},
               {"range", firstRow},
               {"context", {{"diagnostics", json::array()}, {"only", {"quickfix"}}}}});
  const TLspSession session = RunSession(Initialize() + DidOpen(file.Path(), text) + hover(2, 0) +
                                         hover(3, 1) + actions + ShutdownAndExit());
  ASSERT_EQ(session.Status, 0) << session.Err;

  const std::vector<json> published = session.Published(file.Path());
  ASSERT_EQ(published.size(), 1u);
  std::vector<TShown> shown;
  for (const json& diagnostic : published[0]) {
    shown.emplace_back(diagnostic["range"]["start"]["line"], diagnostic["code"],
                       diagnostic["message"]);
    if (diagnostic["code"] != "width") continue;
    EXPECT_EQ(diagnostic["severity"], 2);
    // "CS_Title=ｱ\tｲｳア" is 14 UTF-16 units; the row ends 2 units later.
    EXPECT_EQ(diagnostic["range"], json({{"start", {{"line", 0}, {"character", 14}}},
                                         {"end", {{"line", 0}, {"character", 16}}}}));
  }
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, TextFindings(file.Path(), text, {"--config=" + project}));

  const std::string over = session.Answer(2)["result"]["contents"]["value"];
  EXPECT_NE(over.find("cells: 8 of 5"), std::string::npos) << over;
  const std::string fits = session.Answer(3)["result"]["contents"]["value"];
  EXPECT_NE(fits.find("cells: 4 of 4"), std::string::npos) << fits;

  // Marked as meant: the comment goes above the line, and the finding is
  // silenced.
  const json offered = session.Answer(4)["result"];
  const auto width = std::find_if(offered.begin(), offered.end(), [](const json& action) {
    return action["title"] == "Mark this width as meant: an ignore comment above";
  });
  ASSERT_NE(width, offered.end()) << offered.dump(1);
  const json edit = (*width)["edit"]["changes"][Uri(file.Path())][0];
  EXPECT_EQ(edit["range"], firstRow);
  const std::string marked = edit["newText"].get<std::string>() + text;
  EXPECT_EQ(marked.substr(0, marked.find("CS_Title")), "; kestrine-lint: ignore width -- \r\n");
  std::ofstream(file.Path(), std::ios::binary) << marked;
  const std::vector<TShown> stay = {
      {1, "note", "tab at column 13 is dropped: the text on both sides joins"}};
  EXPECT_EQ(TextFindings(file.Path(), marked, {"--config=" + project}), stay);

  const std::vector<json> onProject = session.Published(project);
  ASSERT_EQ(onProject.size(), 1u);
  EXPECT_EQ(onProject[0], json::array({{{"range",
                                         {{"start", {{"line", 4}, {"character", 0}}},
                                          {"end", {{"line", 5}, {"character", 0}}}}},
                                        {"severity", 2},
                                        {"source", "kestrine-lint"},
                                        {"message", "width: \"Foo*\" matches no key"}}}));
}

}  // namespace
}  // namespace kestrine::testing
