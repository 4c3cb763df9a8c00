// The reference beside every key: an inlay hint at the end of each key line,
// its place counted in the client's units whatever the line ends and
// characters before it, and none where the text is the reference's.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lint_lsp_session.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

// Author's text is 48 characters, long enough to be cut in a hint; the two others are short enough
// to be shown whole.
const std::string kReference =
    "Setup_OKBtn=OK\r\nAuthor=The author of this translation, with a long name\r\n"
    "CS_Cancel=Cancel\r\n";

// The default rows, 0 to 100, take in the whole of each document these tests open. Both ends of
// the range stand at character 0 of their rows.
std::string AskHints(int id, const std::string& path, int firstRow = 0, int lastRow = 100) {
  return Request(id, "textDocument/inlayHint",
                 {{"textDocument", {{"uri", Uri(path)}}},
                  {"range",
                   {{"start", {{"line", firstRow}, {"character", 0}}},
                    {"end", {{"line", lastRow}, {"character", 0}}}}}});
}

// "ROW:CHARACTER LABEL" for each hint.
std::vector<std::string> Placed(const json& hints) {
  // The hints keep the order the server gave them, so comparing the result checks their order too.
  std::vector<std::string> placed;
  for (const json& hint : hints) {
    placed.push_back(std::to_string(hint["position"]["line"].get<int>()) + ":" +
                     std::to_string(hint["position"]["character"].get<int>()) + " " +
                     hint["label"].get<std::string>());
  }
  return placed;
}

// A document with its reference and its project file beside it, all on disk once the constructor
// returns. The settings follow the texts-from line as they are, so they must be whole TOML lines,
// each with its own line end.
struct TFolder {
  explicit TFolder(const std::string& text, const std::string& settings = "")
      : Document(text, "messages.test") {
    // Binary mode keeps the CR LF of the reference byte for byte on every platform. Each stream is
    // a temporary, closed at the end of its statement, so the file is complete before a server
    // reads it.
    std::ofstream(Document.Folder() + "/messages.ref", std::ios::binary) << kReference;
    std::ofstream(Document.Folder() + "/kestrine-lint.toml") << "texts-from = \"messages.ref\"\n"
                                                             << settings;
  }
  TTempFile Document;
};

TEST(LintLspHints, StandAtTheEndOfEachKeyLine) {
  // The first 40 characters of Author's text and an ellipsis: the cut when the client names no
  // length.
  const std::string longCut = "The author of this translation, with a l\xE2\x80\xA6";
  // The places are counted from the key on: "Setup_OKBtn=" is 12, and the emoji and the Japanese
  // character add 2 + 1 in UTF-16, giving 15, but 4 + 3 bytes in UTF-8, giving 19. An LF starts a
  // new row for the editor though the line runs on to its CR, so that hint stands on row 1, after
  // "b".
  const struct {
    const char* Name;
    std::string Text;
    bool Utf8;
    std::vector<std::string> Hints;
  } cases[] = {
      {"CR only",
       "Setup_OKBtn=\xE4\xBA\x86\xE8\xA7\xA3\rAuthor=x\r",
       false,
       {"0:14 OK", "1:8 " + longCut}},
      {"CR LF, an emoji and Japanese, UTF-16",
       "Setup_OKBtn=\xF0\x9F\x98\x80\xE6\x97\xA5\r\nCS_Cancel=Cancel\r\n",
       false,
       {"0:15 OK"}},
      {"the same in UTF-8",
       "Setup_OKBtn=\xF0\x9F\x98\x80\xE6\x97\xA5\r\nCS_Cancel=Cancel\r\n",
       true,
       {"0:19 OK"}},
      {"a key the reference lacks, a comment, a line without its equals sign, an empty text",
       "NoSuchKey=1\r\n;Setup_OKBtn=x\r\nSetup_OKBtn\r\nCS_Cancel=\r\n",
       false,
       {"3:10 Cancel"}},
      {"an LF inside a line: at its CR", "Setup_OKBtn=a\nb\r", false, {"1:1 OK"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    TFolder folder(row.Text);
    const std::string path = folder.Document.Path();
    // A client that offers no encodings gets UTF-16, the protocol's default.
    const json capabilities =
        row.Utf8 ? json{{"general", {{"positionEncodings", {"utf-8"}}}}} : json::object();
    // The initialize request has id 1, so the tests' own requests count from 2.
    const TLspSession server = RunSession(Initialize(capabilities) + DidOpen(path, row.Text) +
                                          AskHints(2, path) + ShutdownAndExit());
    EXPECT_EQ(server.Status, 0) << server.Err;
    EXPECT_TRUE(server.Answer(1)["result"]["capabilities"]["inlayHintProvider"].get<bool>());
    EXPECT_EQ(Placed(server.Answer(2)["result"]), row.Hints);
  }
}

// The label may be cut, but the tooltip holds the whole text. The earlier text is added only where
// it differs: "Okay" became "OK", while Author is the same in both files.
TEST(LintLspHints, TellTheWholeTextAndWhatItWas) {
  const std::string text = "Setup_OKBtn=a\r\nAuthor=b\r\n";
  TFolder folder(text, "texts-was = \"messages.was\"\n");
  const std::string path = folder.Document.Path();
  std::ofstream(folder.Document.Folder() + "/messages.was", std::ios::binary)
      << "Setup_OKBtn=Okay\r\nAuthor=The author of this translation, with a long name\r\n";
  // The second request starts and ends at row 1, character 0, and still gets the hint of that row,
  // though it stands at character 8.
  const TLspSession server = RunSession(Initialize() + DidOpen(path, text) + AskHints(2, path) +
                                        AskHints(3, path, 1, 1) + ShutdownAndExit());
  const json hints = server.Answer(2)["result"];
  ASSERT_EQ(hints.size(), 2u) << hints.dump();
  EXPECT_EQ(hints[0]["tooltip"], "OK\nwas: Okay");
  EXPECT_EQ(hints[1]["tooltip"], "The author of this translation, with a long name");
  EXPECT_EQ(hints[0]["paddingLeft"], true);
  // Only the rows asked for.
  EXPECT_EQ(Placed(server.Answer(3)["result"]),
            std::vector<std::string>{"1:8 The author of this translation, with a l\xE2\x80\xA6"});
}

TEST(LintLspHints, AreCutToTheLengthTheClientAsks) {
  const std::string text = "Author=b\r\n";
  TFolder folder(text);
  const std::string path = folder.Document.Path();
  // Written out by hand because the length goes in initializationOptions, beside the capabilities
  // and not within them. The initialized notice has to follow it here too.
  const std::string initialize =
      Framed(json{{"jsonrpc", "2.0"},
                  {"id", 1},
                  {"method", "initialize"},
                  {"params",
                   {{"capabilities", json::object()},
                    {"initializationOptions", {{"referenceHintLength", 5}}}}}}
                 .dump()) +
      Notice("initialized");
  const TLspSession server =
      RunSession(initialize + DidOpen(path, text) + AskHints(2, path) + ShutdownAndExit());
  // Five characters of the text are kept, "The a", and the ellipsis comes on top of them.
  EXPECT_EQ(Placed(server.Answer(2)["result"]), std::vector<std::string>{"0:8 The a\xE2\x80\xA6"});
}

// A client that watches files for the server is asked to watch the project
// files and each file a document's setup reads; when one changes, the
// documents are checked again, and the client asked for its hints again.
TEST(LintLspHints, TheFilesTheyComeFromAreWatched) {
  const std::string text = "Setup_OKBtn=a\r\n";
  TFolder folder(text);
  const std::string path = folder.Document.Path();
  const std::string reference = folder.Document.Folder() + "/messages.ref";
  // The protocol lets a server register watchers and ask for a refresh only where the client has
  // said it supports them, so both are declared.
  const json capabilities = {{"workspace",
                              {{"didChangeWatchedFiles", {{"dynamicRegistration", true}}},
                               {"inlayHint", {{"refreshSupport", true}}}}}};
  // Type 2 is a changed file. The reference is not rewritten on disk: the notice alone has to
  // bring on the second check.
  const TLspSession server =
      RunSession(Initialize(capabilities) + DidOpen(path, text) +
                 Notice("workspace/didChangeWatchedFiles",
                        {{"changes", {{{"uri", Uri(reference)}, {"type", 2}}}}}) +
                 ShutdownAndExit());
  EXPECT_EQ(server.Status, 0) << server.Err;
  std::vector<std::string> watched;
  int refreshes = 0;
  for (const json& message : server.Messages) {
    // A message with both a method and an id is a request from the server; answers have no method
    // and notices no id.
    if (!message.contains("method") || !message.contains("id")) continue;
    if (message["method"] == "client/registerCapability") {
      const json& registration = message["params"]["registrations"][0];
      EXPECT_EQ(registration["method"], "workspace/didChangeWatchedFiles");
      for (const json& watcher : registration["registerOptions"]["watchers"]) {
        watched.push_back(watcher["globPattern"]);
      }
    }
    if (message["method"] == "workspace/inlayHint/refresh") ++refreshes;
  }
  // Watchers are gathered over every registration, so this also shows that the second check
  // registers none of them again.
  EXPECT_EQ(watched, (std::vector<std::string>{"**/kestrine-lint.toml", reference}));
  // Just one, for the changed reference: opening the document asks for no refresh.
  EXPECT_EQ(refreshes, 1);
  // Checked again: published twice.
  EXPECT_EQ(server.Published(path).size(), 2u);
}

}  // namespace
}  // namespace kestrine::testing
