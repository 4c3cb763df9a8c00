// Quick fixes from the server: each edit, applied to the document as an editor
// applies it, leaves a text in which the check no longer finds what it fixed.
// The missing keys are appended as the very bytes --format=template writes.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lint_lsp_session.h"
#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

// The byte offset of a position, rows ended by CR, LF or CR LF, characters
// counted in UTF-16 units or UTF-8 bytes.
std::size_t OffsetOf(const std::string& text, const json& position, bool utf8) {
  std::size_t offset = 0;
  for (int row = 0; row < position["line"].get<int>(); ++row) {
    offset = text.find_first_of("\r\n", offset);
    if (offset == std::string::npos) return text.size();
    offset += text.compare(offset, 2, "\r\n") == 0 ? 2 : 1;
  }
  for (int units = 0; units < position["character"].get<int>();) {
    const auto lead = static_cast<unsigned char>(text.at(offset));
    const std::size_t width = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    units += utf8 ? static_cast<int>(width) : width == 4 ? 2 : 1;
    offset += width;
  }
  return offset;
}

std::string Applied(std::string text, const json& edits, bool utf8) {
  EXPECT_EQ(edits.size(), 1u);
  const std::size_t from = OffsetOf(text, edits[0]["range"]["start"], utf8);
  const std::size_t to = OffsetOf(text, edits[0]["range"]["end"], utf8);
  return text.replace(from, to - from, edits[0]["newText"].get<std::string>());
}

std::string TextReport(const std::string& path, const std::string& project,
                       const std::string& format = "text") {
  return RunLint({"--format=" + format, "--config=" + project, path}).Out;
}

enum class TAsk { ByRange, ByContext };

struct TFixCase {
  const char* Name;
  std::string Text;
  int Row;  // where the finding is shown
  TAsk Ask;
  bool Utf8;  // positions in UTF-8, offered by the client
  std::string Code;
  // In the text report before the fix, and not after.
  std::string Found;
  // The document once fixed; empty: the document and the template's lines.
  std::string Fixed;
  // The action that marks the finding as meant, not the one that mends it.
  bool Ignore = false;
};

bool IsIgnoreAction(const json& action) {
  return action["title"].get<std::string>().rfind("Mark this ", 0) == 0;
}

// The actions that mend, or those that mark a finding as meant.
json ActionsThat(const json& actions, bool ignore) {
  json chosen = json::array();
  for (const json& action : actions) {
    if (IsIgnoreAction(action) == ignore) chosen.push_back(action);
  }
  return chosen;
}

const std::string kReference =
    "Author= \xE4\xBD\x9C\xE8\x80\x85 \r\nSetup_OKBtn=OK\r\nSetup_CancelBtn=Cancel\r\n";

TEST(LintLspCodeActions, EachEditLeavesATextWithoutItsFinding) {
  const std::vector<TFixCase> cases = {
      {"missing keys after a last line without CR", "Author= a \r\nSetup_OKBtn=b", 0, TAsk::ByRange,
       false, "missing", ": missing: key 'Setup_CancelBtn'", ""},
      {"missing keys, CR-only", "Author=a\rSetup_OKBtn=b\r", 0, TAsk::ByContext, true, "missing",
       ": missing: key 'Setup_CancelBtn'", ""},
      {"a look-alike in letter case", "Setup_OKBtn=b\r\nauthor=a\r\n", 1, TAsk::ByRange, false,
       "note", "did you mean 'Author'", "Setup_OKBtn=b\r\nAuthor=a\r\n"},
      {"a look-alike after an LF inside a line", "Setup_OKBtn=a\nb\rAuhtor=x\r", 2, TAsk::ByContext,
       false, "note", "did you mean 'Author'", "Setup_OKBtn=a\nb\rAuthor=x\r"},
      {"a duplicate, CR-only", "Author=a\rAuthor=b\rSetup_OKBtn=c\r", 1, TAsk::ByRange, false,
       "duplicate", "duplicate:", "Author=a\rSetup_OKBtn=c\r"},
      {"a duplicate, CR LF", "Author=a\r\nAuthor=b\r\nSetup_OKBtn=c\r\n", 1, TAsk::ByContext, false,
       "duplicate", "duplicate:", "Author=a\r\nSetup_OKBtn=c\r\n"},
      {"a duplicate with an LF inside", "Author=a\rAuthor=b\nc\rSetup_OKBtn=d\r", 1, TAsk::ByRange,
       false, "duplicate", "duplicate:", "Author=a\rSetup_OKBtn=d\r"},
      {"edges after Japanese text, UTF-16",
       "Setup_OKBtn=\xF0\x9F\x98\x80\xE6\x97\xA5\r\nAuthor=\xE3\x80\x80\xE6\x97\xA5\xF0\x9F\x98\x80"
       "\r\n",
       1, TAsk::ByRange, false, "edges", "edges:",
       "Setup_OKBtn=\xF0\x9F\x98\x80\xE6\x97\xA5\r\nAuthor= \xE6\x97\xA5\xF0\x9F\x98\x80 \r\n"},
      {"edges, UTF-8", "Author=x  \r", 0, TAsk::ByContext, true, "edges", "edges:", "Author= x \r"},
      // An ignore comment above the line, ended as the line is.
      {"an unknown key marked as meant, CR LF", "Author=a\r\nNoSuchKey=b\r\nSetup_OKBtn=c\r\n", 1,
       TAsk::ByRange, false, "ignored", "ignored:",
       "Author=a\r\n; kestrine-lint: ignore ignored -- \r\nNoSuchKey=b\r\nSetup_OKBtn=c\r\n", true},
      {"a duplicate marked as meant, CR alone", "Author=a\rAuthor=b\rSetup_OKBtn=c\r", 1,
       TAsk::ByContext, false, "duplicate", "duplicate:",
       "Author=a\r; kestrine-lint: ignore duplicate -- \rAuthor=b\rSetup_OKBtn=c\r", true},
      {"edges marked as meant after an LF inside a line", "Setup_OKBtn=a\nb\rAuthor=x \r", 2,
       TAsk::ByRange, true, "edges",
       "edges:", "Setup_OKBtn=a\nb\r; kestrine-lint: ignore edges -- \rAuthor=x \r", true},
  };
  for (const TFixCase& fix : cases) {
    SCOPED_TRACE(fix.Name);
    TTempFile file(fix.Text, "messages.test");
    const std::string project = file.Folder() + "/kestrine-lint.toml";
    std::ofstream(file.Folder() + "/messages.ref", std::ios::binary) << kReference;
    std::ofstream(project) << "reference = \"" << file.Folder() << "/messages.ref\"\n"
                           << "texts-from = \"" << file.Folder() << "/messages.ref\"\n";
    const std::string before = TextReport(file.Path(), project);
    ASSERT_NE(before.find(fix.Found), std::string::npos) << before;
    std::string fixed = fix.Fixed;
    if (fixed.empty()) fixed = fix.Text + TextReport(file.Path(), project, "template");

    const std::string uri = Uri(file.Path());
    const json capabilities =
        fix.Utf8 ? json{{"general", {{"positionEncodings", {"utf-8"}}}}} : json::object();
    // Asked for the finding's row, or for another naming its diagnostic.
    const json diagnostic = {{"code", fix.Code},
                             {"message", "as the client has it"},
                             {"range",
                              {{"start", {{"line", fix.Row}, {"character", 0}}},
                               {"end", {{"line", fix.Row}, {"character", 1}}}}}};
    const int askedRow = fix.Ask == TAsk::ByRange ? fix.Row : fix.Row + 5;
    // Only quick fixes: the source action that puts the keys in order is
    // offered for every row.
    const json context = {
        {"diagnostics", fix.Ask == TAsk::ByRange ? json::array() : json::array({diagnostic})},
        {"only", {"quickfix"}}};
    const TLspSession server =
        RunSession(Initialize(capabilities) + DidOpen(file.Path(), fix.Text) +
                   Request(2, "textDocument/codeAction",
                           {{"textDocument", {{"uri", uri}}},
                            {"range",
                             {{"start", {{"line", askedRow}, {"character", 0}}},
                              {"end", {{"line", askedRow}, {"character", 0}}}}},
                            {"context", context}}) +
                   ShutdownAndExit());
    EXPECT_EQ(server.Status, 0) << server.Err;
    const json offered = server.Answer(2)["result"];
    ASSERT_TRUE(offered.is_array()) << server.Answer(2).dump();
    const json actions = ActionsThat(offered, fix.Ignore);
    ASSERT_EQ(actions.size(), 1u) << offered.dump(1);
    const json& action = actions[0];
    EXPECT_EQ(action["kind"], "quickfix");
    if (fix.Ask == TAsk::ByContext) {
      EXPECT_EQ(action["diagnostics"], json::array({diagnostic}));
    }

    const std::string edited = Applied(fix.Text, action["edit"]["changes"][uri], fix.Utf8);
    EXPECT_EQ(edited, fixed);
    std::ofstream(file.Path(), std::ios::binary) << edited;
    const std::string after = TextReport(file.Path(), project);
    EXPECT_EQ(after.find(fix.Found), std::string::npos) << after;
  }
}

// An editor that shows a CR LF file's rows ended by LF is handed edits whose
// new rows end by LF too: saved with its own line ends, the file is mended.
TEST(LintLspCodeActions, NewRowsEndAsTheEditorEndsThem) {
  const std::string file = "Author=a\r\nAuthor=b\r\nSetup_OKBtn=c\r\n";
  const std::string shown = "Author=a\nAuthor=b\nSetup_OKBtn=c\n";
  const auto saved = [](std::string text) {
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) {
      text.insert(at, "\r");
    }
    return text;
  };
  const struct {
    const char* Code;
    const char* Found;
    int Row;
    bool Ignore;
  } cases[] = {{"duplicate", "duplicate:", 1, false},
               {"missing", ": missing: key", 0, false},
               {"duplicate", "duplicate:", 1, true}};
  for (const auto& fix : cases) {
    SCOPED_TRACE(fix.Code);
    TTempFile document(file, "messages.test");
    const std::string project = document.Folder() + "/kestrine-lint.toml";
    std::ofstream(document.Folder() + "/messages.ref", std::ios::binary) << kReference;
    std::ofstream(project) << "reference = \"" << document.Folder() << "/messages.ref\"\n";
    const std::string uri = Uri(document.Path());
    const json diagnostic = {{"code", fix.Code},
                             {"range",
                              {{"start", {{"line", fix.Row}, {"character", 0}}},
                               {"end", {{"line", fix.Row}, {"character", 1}}}}}};
    const TLspSession server =
        RunSession(Initialize() + DidOpen(document.Path(), shown) +
                   Request(2, "textDocument/codeAction",
                           {{"textDocument", {{"uri", uri}}},
                            {"range", diagnostic["range"]},
                            {"context", {{"diagnostics", json::array({diagnostic})}}}}) +
                   ShutdownAndExit());
    const json actions = ActionsThat(server.Answer(2)["result"], fix.Ignore);
    ASSERT_EQ(actions.size(), 1u) << server.Answer(2).dump(1);
    const std::string edited = Applied(shown, actions[0]["edit"]["changes"][uri], false);
    EXPECT_EQ(edited.find('\r'), std::string::npos) << edited;
    std::ofstream(document.Path(), std::ios::binary) << saved(edited);
    EXPECT_EQ(TextReport(document.Path(), project).find(fix.Found), std::string::npos);
  }
}

// Only what can be mended is offered, and only on the rows asked about; a
// finding on a key line can always be marked as meant.
TEST(LintLspCodeActions, NoneForFindingsWithoutAFixOrElsewhere) {
  const std::string text = "Author=a\r\nNoSuchKey=b\r\nAuthor=c\r\n";
  TTempFile file(text, "messages.test");
  std::ofstream(file.Folder() + "/kestrine-lint.toml").close();
  const auto ask = [&](int id, int first, int last) {
    return Request(id, "textDocument/codeAction",
                   {{"textDocument", {{"uri", Uri(file.Path())}}},
                    {"range",
                     {{"start", {{"line", first}, {"character", 0}}},
                      {"end", {{"line", last}, {"character", 0}}}}},
                    {"context", {{"diagnostics", json::array()}}}});
  };
  const TLspSession server =
      RunSession(Initialize() + DidOpen(file.Path(), text) + ask(2, 1, 1) + ShutdownAndExit());
  EXPECT_EQ(server.Status, 0) << server.Err;
  const json offered = server.Answer(2)["result"];
  EXPECT_EQ(ActionsThat(offered, false), json::array())
      << "an unknown key like no name, and the duplicate and missing keys on other rows";
  const json ignore = ActionsThat(offered, true);
  ASSERT_EQ(ignore.size(), 1u) << offered.dump(1);
  EXPECT_EQ(ignore[0]["title"], "Mark this ignored as meant: an ignore comment above");
}

}  // namespace
}  // namespace kestrine::testing
