// What the editor is shown is what --format=text prints for the same bytes and
// settings: the same kinds, messages and lines, each finding on the row its
// line starts, whatever the line ends, in UTF-16 units.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "lint_lsp_session.h"
#include "lint_lsp_text_findings.h"
#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

struct TDocumentCase {
  const char* Name;
  std::string Text;
};

std::string ReadExample(const std::string& name) {
  std::ifstream in(std::string(KESTRINE_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<TDocumentCase> Documents() {
  return {
      {"messages.eng", ReadExample("messages.eng")},
      {"messages.faulty", ReadExample("messages.faulty")},
      {"messages.jpn", ReadExample("messages.jpn")},
      {"CR only", "Setup_OKBtn=a\rSetup_OKBtn=b\rNoSuchKey=c\r"},
      {"CR LF", "Setup_OKBtn=a\r\nSetup_OKBtn=b\r\nNoSuchKey=c\r\n"},
      {"LF inside a line", "Setup_OKBtn=a\nSetup_OKBtn=b\rSetup_OKBtn=c\r\nX=1\n\rY=2\r"},
      {"LF alone", "Setup_OKBtn=a\nX=1\n"},
      {"Japanese",
       "Setup_OKBtn=\xE6\x97\xA5\xE6\x9C\xAC\r\n\xE6\x97\xA5\xE6\x9C\xAC=x\r\n"
       "Setup_OKBtn=\xE3\x83\x86\r\nK\xF0\x9F\x98\x80=1\r\n"},
      {"a byte-order mark", "\xEF\xBB\xBFSetup_OKBtn=a\r\nSetup_OKBtn=b\r\n"},
      {"a control byte in a key", "Setup_\tOKBtn=c\r\nX\x01=1\r\n"},
      {"ignore comments",
       "Setup_OKBtn=a\r\n; kestrine-lint: ignore duplicate -- kept\r\n"
       "Setup_OKBtn=b\r\n; kestrine-lint: ignore edges\r\nNoSuchKey=c\r\n"
       "; kestrine-lint: ignore bogus\r\n"},
      {"a long line", "Setup_OKBtn=" + std::string(300000, 'x') + "\r\nNoSuchKey" +
                          std::string(1000, 'k') + "=1\r\nSetup_OKBtn=y\r\nunfinished"},
  };
}

TEST(LintLspDiagnostics, EqualTheTextReportLineForLine) {
  for (const TDocumentCase& document : Documents()) {
    SCOPED_TRACE(document.Name);
    TTempFile file(document.Text, "messages.test");
    // A project file of its own, with nothing in it: both ways in stop there.
    const std::string project = file.Folder() + "/kestrine-lint.toml";
    std::ofstream(project).close();
    const TLspSession server =
        RunSession(Initialize() + DidOpen(file.Path(), document.Text) + ShutdownAndExit());
    EXPECT_EQ(server.Status, 0) << server.Err;
    const std::vector<json> published = server.Published(file.Path());
    ASSERT_EQ(published.size(), 1u);

    const std::vector<std::size_t> starts = RowStarts(document.Text);
    std::vector<TShown> shown;
    for (const json& diagnostic : published[0]) {
      EXPECT_EQ(diagnostic["source"], "kestrine-lint");
      const std::string kind = diagnostic["code"];
      const int severity = diagnostic["severity"];
      const bool fails = kind == "ignored" || kind == "duplicate" || kind == "missing";
      EXPECT_EQ(severity, fails ? 1 : kind == "note" ? 3 : 2) << kind;
      const std::int64_t row = diagnostic["range"]["start"]["line"];
      EXPECT_EQ(diagnostic["range"]["start"]["character"], 0);
      // The range ends at the end of its row, in UTF-16 units.
      if (diagnostic["range"]["end"]["character"] != 0) {
        const std::size_t start = starts[static_cast<std::size_t>(row)];
        const std::size_t end = document.Text.find_first_of("\r\n", start);
        EXPECT_EQ(diagnostic["range"]["end"]["character"],
                  Utf16Units(std::string_view(document.Text).substr(start, end - start)));
      }
      shown.emplace_back(row, kind, diagnostic["message"]);
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, TextFindings(file.Path(), document.Text, {"--config=" + project}));
  }
}

// The project file of the document's folder sets the levels; a broken one is
// shown on its own line, and the server goes on.
TEST(LintLspDiagnostics, TakeTheProjectFileOfTheDocumentsFolder) {
  TTempFile file("Setup_OKBtn=a\r\nSetup_OKBtn=b\r\nNoSuchKey=c\r\n", "messages.test");
  const std::string project = file.Folder() + "/kestrine-lint.toml";
  std::ofstream(project) << "fail-on = [\"duplicate\"]\n";
  TTempFile brokenFile("Setup_OKBtn=a\r\n", "messages.test");
  const std::string broken = brokenFile.Folder() + "/kestrine-lint.toml";
  std::ofstream(broken) << "# settings\nfail-on = 3\n";

  const TLspSession server = RunSession(
      Initialize() + DidOpen(file.Path(), "Setup_OKBtn=a\r\nSetup_OKBtn=b\r\nNoSuchKey=c\r\n") +
      DidOpen(brokenFile.Path(), "Setup_OKBtn=a\r\n") + ShutdownAndExit());
  EXPECT_EQ(server.Status, 0) << server.Err;

  const std::vector<json> good = server.Published(file.Path());
  ASSERT_EQ(good.size(), 1u);
  for (const json& diagnostic : good[0]) {
    EXPECT_EQ(diagnostic["severity"], diagnostic["code"] == "duplicate" ? 1
                                      : diagnostic["code"] == "note"    ? 3
                                                                        : 2)
        << diagnostic["code"];
  }

  const std::vector<json> onProject = server.Published(broken);
  ASSERT_EQ(onProject.size(), 1u);
  ASSERT_EQ(onProject[0].size(), 1u);
  EXPECT_EQ(onProject[0][0]["range"]["start"]["line"], 1) << "the second line of the project file";
  EXPECT_NE(onProject[0][0]["message"].get<std::string>().find("fail-on"), std::string::npos);
  const std::vector<json> onDocument = server.Published(brokenFile.Path());
  ASSERT_EQ(onDocument.size(), 1u);
  EXPECT_EQ(onDocument[0][0]["relatedInformation"][0]["location"]["uri"], Uri(broken));
}

// A folder whose setup fails: the document says why it was not checked, and
// a fault in the project file is shown on the project file's own row, the
// one the fault is on (the first for a fault of the whole file).
TEST(LintLspDiagnostics, ASetupThatFailsIsShownWhereItsFaultIs) {
  const struct {
    const char* Name;
    std::string Toml;
    // The message on the document after "not checked: ", with the project
    // file's path in place of "@".
    std::string Message;
    // The project file's row the fault is shown on (-1: none), and the
    // character it starts at, in UTF-16 units.
    int ProjectRow;
    int ProjectCharacter = 0;
    // Whether Message is the whole message, or a part of it (a path is
    // named from the server's folder).
    bool Whole = true;
  } rows[] = {
      {"a value", "# settings\n\nfail-on = 3\n", "@:3:11: fail-on must be an array of strings", 2,
       10},
      {"a value after a character beyond ASCII",
       "# \xC3\xA9t\xC3\xA9\nfiles = [\"\xF0\x9F\x98\x80\", 3]\n",
       "@:2:15: files must be an array of strings", 1, 15},
      {"the whole file", std::string((1 << 20) + 1, '#'),
       "@: a project file is at most 1 MiB; this one is 1048577 bytes", 0, 0},
      {"texts-was without texts-from", "texts-was = \"old.eng\"\n",
       "texts-was needs texts-from: the reference as it is now.", -1},
      {"a baseline not there yet", "baseline = \"later.baseline\"\n",
       "later.baseline\" that @ names is not there yet; write it with kestrine-lint "
       "--write-baseline=",
       -1, 0, false},
  };
  for (const auto& row : rows) {
    TTempFile file("Setup_OKBtn=a\r\n", "messages.test");
    const std::string project = file.Folder() + "/kestrine-lint.toml";
    std::ofstream(project, std::ios::binary) << row.Toml;
    const TLspSession server =
        RunSession(Initialize() + DidOpen(file.Path(), "Setup_OKBtn=a\r\n") + ShutdownAndExit());
    EXPECT_EQ(server.Status, 0) << row.Name << server.Err;

    std::string message = row.Message;
    if (const auto at = message.find('@'); at != std::string::npos) message.replace(at, 1, project);
    const std::vector<json> onDocument = server.Published(file.Path());
    ASSERT_EQ(onDocument.size(), 1u) << row.Name;
    ASSERT_EQ(onDocument[0].size(), 1u) << row.Name;
    const std::string shown = onDocument[0][0]["message"];
    if (row.Whole) {
      EXPECT_EQ(shown, "not checked: " + message) << row.Name;
    } else {
      EXPECT_EQ(shown.rfind("not checked: the baseline \"", 0), 0u) << shown;
      EXPECT_NE(shown.find(message), std::string::npos) << shown;
    }

    const std::vector<json> onProject = server.Published(project);
    if (row.ProjectRow < 0) {
      EXPECT_TRUE(onProject.empty()) << row.Name;
      continue;
    }
    ASSERT_EQ(onProject.size(), 1u) << row.Name;
    ASSERT_EQ(onProject[0].size(), 1u) << row.Name;
    EXPECT_EQ(onProject[0][0]["range"]["start"]["line"], row.ProjectRow) << row.Name;
    EXPECT_EQ(onProject[0][0]["range"]["start"]["character"], row.ProjectCharacter) << row.Name;
    EXPECT_EQ(onProject[0][0]["message"], message) << row.Name;
    EXPECT_EQ(onDocument[0][0]["relatedInformation"][0]["location"]["range"]["start"]["line"],
              row.ProjectRow)
        << row.Name;
  }
}

// Incremental changes are applied at their UTF-16 places; a duplicate points
// at the line that first gave its key.
TEST(LintLspDiagnostics, FollowIncrementalChanges) {
  const std::string text = "Setup_OKBtn=\xE6\x97\xA5\r\n";
  TTempFile file(text, "messages.test");
  std::ofstream(file.Folder() + "/kestrine-lint.toml").close();
  const auto change = [&](int version, json range, const std::string& with) {
    return Notice("textDocument/didChange",
                  {{"textDocument", {{"uri", Uri(file.Path())}, {"version", version}}},
                   {"contentChanges", {{{"range", range}, {"text", with}}}}});
  };
  const auto at = [](int line, int character) {
    return json{{"line", line}, {"character", character}};
  };
  const TLspSession server =
      RunSession(Initialize() + DidOpen(file.Path(), text) +
                 // After the Japanese character (one unit), and then a whole line below.
                 change(2, {{"start", at(0, 13)}, {"end", at(0, 13)}}, "!") +
                 change(3, {{"start", at(1, 0)}, {"end", at(1, 0)}}, "Setup_OKBtn=b\r\n") +
                 change(4, {{"start", at(1, 0)}, {"end", at(2, 0)}}, "") + ShutdownAndExit());
  EXPECT_EQ(server.Status, 0) << server.Err;
  const std::vector<json> published = server.Published(file.Path());
  ASSERT_EQ(published.size(), 4u);
  const auto duplicates = [](const json& diagnostics) {
    std::vector<json> found;
    for (const json& diagnostic : diagnostics) {
      if (diagnostic["code"] == "duplicate") found.push_back(diagnostic);
    }
    return found;
  };
  EXPECT_TRUE(duplicates(published[1]).empty());
  const std::vector<json> repeated = duplicates(published[2]);
  ASSERT_EQ(repeated.size(), 1u);
  EXPECT_EQ(repeated[0]["range"]["start"]["line"], 1);
  EXPECT_EQ(repeated[0]["message"], "key 'Setup_OKBtn' again, first given on line 1");
  const json first = repeated[0]["relatedInformation"][0]["location"]["range"];
  EXPECT_EQ(first["start"]["line"], 0);
  // "Setup_OKBtn=" 12, the Japanese character 1, "!" 1.
  EXPECT_EQ(first["end"]["character"], 14) << "the insertion landed after the character";
  EXPECT_TRUE(duplicates(published[3]).empty()) << "the line taken out again";
}

// A file of tens of thousands of findings would hold up the editor: it is
// shown the first 500, the failing kinds first and the others after them, in
// the file's order, and how many more there are.
TEST(LintLspDiagnostics, AreCappedWithTheFailingKindsFirst) {
  std::string text;
  for (int i = 0; i < 700; ++i) text += "Unknown" + std::to_string(i) + "=x\r\n";
  text += "Setup_OKBtn=a\r\nSetup_OKBtn=b\r\n";
  TTempFile file(text, "messages.test");
  const std::string project = file.Folder() + "/kestrine-lint.toml";
  std::ofstream(project) << "fail-on = [\"duplicate\"]\n";
  const TLspSession server =
      RunSession(Initialize() + DidOpen(file.Path(), text) + ShutdownAndExit());
  EXPECT_EQ(server.Status, 0) << server.Err;
  const std::vector<json> published = server.Published(file.Path());
  ASSERT_EQ(published.size(), 1u);
  const json& shown = published[0];
  ASSERT_EQ(shown.size(), 501u);
  const std::size_t all = TextFindings(file.Path(), text, {"--config=" + project}).size();
  // 700 unknown keys, one duplicate and the missing keys as one.
  ASSERT_EQ(all, 702u);
  // The duplicate, on the last row, is among them; the unknown keys shown are
  // the first ones, in order.
  std::vector<std::int64_t> rows;
  for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
    rows.push_back(shown[i]["range"]["start"]["line"]);
  }
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
  EXPECT_EQ(shown[499]["code"], "duplicate");
  EXPECT_EQ(shown[499]["range"]["start"]["line"], 701);
  EXPECT_EQ(shown[498]["range"]["start"]["line"], 497);
  const json& more = shown[500];
  EXPECT_EQ(more["severity"], 3);
  EXPECT_EQ(more["range"]["start"]["line"], 0);
  EXPECT_EQ(more["message"], std::to_string(all - 500) +
                                 " more findings are not shown here; kestrine-lint " + file.Path() +
                                 " lists them all");
}

// A client that asks for a document's diagnostics is sent none unasked; it
// is answered the diagnostics that would have been published, and
// "unchanged" while the document is.
TEST(LintLspDiagnostics, AreAnsweredToAClientThatAsks) {
  const std::string text = "Setup_OKBtn=a\r\nSetup_OKBtn=b\r\n";
  TTempFile file(text, "messages.test");
  std::ofstream(file.Folder() + "/kestrine-lint.toml").close();
  const TLspSession pushed =
      RunSession(Initialize() + DidOpen(file.Path(), text) + ShutdownAndExit());
  ASSERT_EQ(pushed.Published(file.Path()).size(), 1u);

  const json document = {{"uri", Uri(file.Path())}};
  const auto ask = [&](int id, const std::string& previous) {
    json params = {{"textDocument", document}};
    if (!previous.empty()) params["previousResultId"] = previous;
    return Request(id, "textDocument/diagnostic", params);
  };
  const std::string change = Notice(
      "textDocument/didChange",
      {{"textDocument", {{"uri", Uri(file.Path())}, {"version", 2}}},
       {"contentChanges",
        {{{"range",
           {{"start", {{"line", 1}, {"character", 0}}}, {"end", {{"line", 2}, {"character", 0}}}}},
          {"text", ""}}}}});
  const std::string first = "1";
  const TLspSession pulled =
      RunSession(Initialize({{"textDocument", {{"diagnostic", json::object()}}}}) +
                 DidOpen(file.Path(), text) + ask(2, "") + ask(3, first) + change + ask(4, first) +
                 ShutdownAndExit());
  EXPECT_EQ(pulled.Status, 0) << pulled.Err;
  EXPECT_TRUE(pulled.Published(file.Path()).empty());
  EXPECT_TRUE(pulled.Answer(1)["result"]["capabilities"]["diagnosticProvider"].is_object());
  const json full = pulled.Answer(2)["result"];
  EXPECT_EQ(full["kind"], "full");
  EXPECT_EQ(full["resultId"], first);
  EXPECT_EQ(full["items"], pushed.Published(file.Path())[0]);
  EXPECT_EQ(pulled.Answer(3)["result"], json({{"kind", "unchanged"}, {"resultId", first}}));
  const json changed = pulled.Answer(4)["result"];
  EXPECT_EQ(changed["kind"], "full");
  EXPECT_NE(changed["resultId"], first);
  for (const json& diagnostic : changed["items"]) EXPECT_NE(diagnostic["code"], "duplicate");
}

}  // namespace
}  // namespace kestrine::testing
