// Completion and hover from the server. Completion: the keys a file lacks at
// the start of a line, never one it gives, with the reference translation's
// texts; after "KEY=", the reference text as the one offer. Hover: what the
// check makes of the key, its reference text, and the text as the device
// shows it. Symbols: one per key line. Definition: the key's line in the
// reference translation.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lint_lsp_session.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

// A session of requests on one open document, text, in a folder whose project
// file names the English reference translation.
TLspSession OpenedWithEnglishTexts(const TTempFile& file, const std::string& text,
                                   const std::vector<std::string>& requests) {
  // The stream is a temporary that closes at the end of this statement, so the project file is
  // complete on disk before the server starts.
  std::ofstream(file.Folder() + "/kestrine-lint.toml")
      << "texts-from = \"" << KESTRINE_EXAMPLES_DIR << "/messages.eng\"\n";
  // The server gets its whole input in one piece, so the order here is the order of the session:
  // initialize, open the document, the requests, then shutdown and exit.
  std::string input = Initialize() + DidOpen(file.Path(), text);
  for (const std::string& request : requests) input += request;
  const TLspSession session = RunSession(input + ShutdownAndExit());
  // An EXPECT, since a gtest ASSERT returns without a value and can't stand in a function that
  // returns a session.
  EXPECT_EQ(session.Status, 0) << session.Err;
  return session;
}

// A hover request on the line's third character.
std::string Hover(int id, const TTempFile& file, int line) {
  // Rows and characters count from 0 in the protocol, while the messages the server writes count
  // lines from 1.
  return Request(id, "textDocument/hover",
                 {{"textDocument", {{"uri", Uri(file.Path())}}},
                  {"position", {{"line", line}, {"character", 2}}}});
}

TEST(LintLspCompletion, OffersTheMissingKeysAndTheReferenceText) {
  const std::string text = "Setup_OKBtn=a\r\nAuth\r\nAuthor=";
  TTempFile file(text, "messages.test");
  const auto complete = [&](int id, int line, int character) {
    return Request(id, "textDocument/completion",
                   {{"textDocument", {{"uri", Uri(file.Path())}}},
                    {"position", {{"line", line}, {"character", character}}}});
  };
  // Request 2 stands at the end of "Auth" on row 1, where a key is being typed; request 3 stands
  // on row 2 right after the seven characters of "Author=".
  const TLspSession session =
      OpenedWithEnglishTexts(file, text, {complete(2, 1, 4), complete(3, 2, 7)});

  // Answer returns its json by value, so "result" of a missing answer reads as null, and the
  // assertion below ends the test before keys[0] is touched.
  const json keys = session.Answer(2)["result"];
  ASSERT_TRUE(keys.is_array());
  // The number is tied to the server's key list: adding or removing a key there moves it.
  // "Author=" on row 2 has no text, and the key is still expected among those offered; only
  // Setup_OKBtn is left out.
  EXPECT_EQ(keys.size(), 372u) << "every key of the list but the one given";
  std::vector<std::string> labels;
  for (const json& item : keys) labels.push_back(item["label"]);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "Setup_OKBtn"), 0);
  ASSERT_EQ(labels.front(), "Author") << "in the key list's order";
  EXPECT_EQ(keys[0]["documentation"], "Kestrine English team");
  EXPECT_EQ(keys[0]["textEdit"]["newText"], "Author=");
  // The edit replaces characters 0 to 4, the "Auth" already typed, so accepting it leaves
  // "Author=" and not "AuthAuthor=".
  EXPECT_EQ(keys[0]["textEdit"]["range"]["start"], json({{"line", 1}, {"character", 0}}));
  EXPECT_EQ(keys[0]["textEdit"]["range"]["end"], json({{"line", 1}, {"character", 4}}));

  const json texts = session.Answer(3)["result"];
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]["textEdit"]["newText"], "Kestrine English team");
  // The edit begins behind the "=", so the key itself stays as typed.
  EXPECT_EQ(texts[0]["textEdit"]["range"]["start"], json({{"line", 2}, {"character", 7}}));
}

TEST(LintLspHover, TellsWhatTheCheckMakesOfTheKey) {
  // Row 0 has two characters outside ASCII, row 1 gives the same key again, and row 2 is a comment
  // that contains "=", which must not turn it into a key line.
  const std::string text =
      "Setup_OKBtn=caf\xC3\xA9 \xE2\x82\xAC\r\nSetup_OKBtn=b\r\n; a comment=\r\n";
  TTempFile file(text, "messages.test");
  const TLspSession session =
      OpenedWithEnglishTexts(file, text, {Hover(2, file, 0), Hover(3, file, 1), Hover(4, file, 2)});

  const std::string first = session.Answer(2)["result"]["contents"]["value"];
  EXPECT_NE(first.find("conformed"), std::string::npos) << first;
  EXPECT_NE(first.find("Reference: `OK`"), std::string::npos) << first;
  // The match ends after "cafe": it pins the accent being lost, and leaves open how the last
  // character of the text is shown.
  EXPECT_NE(first.find("Shown on the device as: `cafe"), std::string::npos) << first;
  const std::string second = session.Answer(3)["result"]["contents"]["value"];
  EXPECT_NE(second.find("duplicate: key 'Setup_OKBtn' again, first given on line 1"),
            std::string::npos)
      << second;
  EXPECT_EQ(second.find("conformed"), std::string::npos) << second;
  EXPECT_EQ(second.find("Shown on the device"), std::string::npos) << "plain ASCII shows as it is";
  EXPECT_TRUE(session.Answer(4)["result"].is_null()) << "a comment has no key";
}

// An English text the document translates two ways: the diagnostic of the
// text report, pointing at the first line, and a hover that lists the ways.
TEST(LintLspHover, ListsTheTranslationsOfAnEnglishTextGivenTwoWays) {
  // CS_Ok and Setup_OKBtn share the English text "OK" but are translated differently, which makes
  // the conflict. CS_Cancel is the control: its hover must list no translations.
  const std::string text = "CS_Ok=了解\r\nSetup_OKBtn=はい\r\nCS_Cancel=取消\r\n";
  TTempFile file(text, "messages.test");
  const TLspSession session =
      OpenedWithEnglishTexts(file, text, {Hover(2, file, 1), Hover(3, file, 2)});
  const std::string second = session.Answer(2)["result"]["contents"]["value"];
  EXPECT_NE(second.find("Translations of `OK` here: `了解` (line 1), `はい` (line 2)"),
            std::string::npos)
      << second;
  const std::string third = session.Answer(3)["result"]["contents"]["value"];
  EXPECT_EQ(third.find("Translations of"), std::string::npos) << third;

  const std::vector<json> published = session.Published(file.Path());
  // The document is opened once and never changed, so one list of diagnostics is expected; the
  // assertion also guards published[0] below.
  ASSERT_EQ(published.size(), 1u);
  int found = 0;
  // The loop runs through the whole list instead of stopping at the first match, so that a second
  // "inconsistent" finding, say one on the CS_Ok row as well, fails the count at the end.
  for (const json& diagnostic : published[0]) {
    if (diagnostic["code"] != "inconsistent") continue;
    ++found;
    EXPECT_EQ(diagnostic["severity"], 3);
    EXPECT_EQ(diagnostic["range"]["start"]["line"], 1);
    EXPECT_EQ(diagnostic["message"],
              "key 'Setup_OKBtn': 'はい' translates 'OK', which line 1 translates as '了解'");
    EXPECT_EQ(diagnostic["relatedInformation"][0]["location"]["range"]["start"]["line"], 0);
  }
  EXPECT_EQ(found, 1);
}

TEST(LintLspNavigation, OneSymbolPerKeyLine) {
  // The line after a lone LF is part of the line before it; an empty key names nothing.
  const std::string text = "; c\r\nSetup_OKBtn=a\nX=1\r\n=empty\r\nK=\xE6\x97\xA5\r";
  TTempFile file(text, "messages.test");
  const json document = {{"uri", Uri(file.Path())}};
  const TLspSession session = OpenedWithEnglishTexts(
      file, text, {Request(2, "textDocument/documentSymbol", {{"textDocument", document}})});
  const json symbols = session.Answer(2)["result"];
  // The protocol's rows are 0 "; c", 1 "Setup_OKBtn=a", 2 "X=1", 3 "=empty" and 4 the K line. Only
  // rows 1 and 4 may give a symbol.
  ASSERT_EQ(symbols.size(), 2u) << symbols.dump();
  EXPECT_EQ(symbols[0]["name"], "Setup_OKBtn");
  EXPECT_EQ(symbols[0]["range"]["start"]["line"], 1);
  // "Setup_OKBtn=a" is 11 + 1 + 1 = 13 characters, so the range ends at the lone LF although the
  // check's line runs on through "X=1". The selection covers the 11 characters of the key alone.
  EXPECT_EQ(symbols[0]["range"]["end"]["character"], 13);
  EXPECT_EQ(symbols[0]["selectionRange"]["end"]["character"], 11);
  EXPECT_EQ(symbols[1]["name"], "K");
  EXPECT_EQ(symbols[1]["range"]["start"]["line"], 4);
  // Characters are UTF-16 units, not bytes: "K=" is two and the three-byte character after it is
  // one, which makes 3.
  EXPECT_EQ(symbols[1]["range"]["end"]["character"], 3);
}

TEST(LintLspNavigation, DefinitionIsTheKeysLineInTheReferenceTranslation) {
  const std::string text = "Setup_OKBtn=a\r\nNoSuchKey=b\r\n";
  TTempFile file(text, "messages.test");
  const auto at = [&](int id, int line) {
    return Request(id, "textDocument/definition",
                   {{"textDocument", {{"uri", Uri(file.Path())}}},
                    {"position", {{"line", line}, {"character", 3}}}});
  };
  const TLspSession session = OpenedWithEnglishTexts(file, text, {at(2, 0), at(3, 1)});

  // Read as binary, so that CR LF stays as it is in the file for the search below.
  std::ifstream in(std::string(KESTRINE_EXAMPLES_DIR) + "/messages.eng", std::ios::binary);
  const std::string english((std::istreambuf_iterator<char>(in)), {});
  // The CR LF in front makes the match start a line, so a longer key that ends in the same name
  // can't match; the 2 steps over it to the key's first byte. The reference has to give the key
  // somewhere after its first line.
  const std::size_t given = english.find("\r\nSetup_OKBtn=") + 2;
  // The row is the number of LFs before the key: with three of them the key is on row 3, counted
  // from 0. This relies on the reference's lines ending in CR LF.
  const auto row =
      std::count(english.begin(), english.begin() + static_cast<std::ptrdiff_t>(given), '\n');

  const json target = session.Answer(2)["result"];
  EXPECT_EQ(target["uri"], Uri(std::string(KESTRINE_EXAMPLES_DIR) + "/messages.eng"));
  EXPECT_EQ(target["range"]["start"], json({{"line", row}, {"character", 0}}));
  EXPECT_TRUE(session.Answer(3)["result"].is_null()) << "a key the reference does not give";
}

// The key as the check reads it, control bytes dropped: hover, symbols,
// definition and the diagnostics all speak of the same key.
TEST(LintLspNavigation, AKeyWithAControlByteIsTheKeyTheCheckReads) {
  for (const char control : {'\x01', '\t', '\x0B', '\x1B', '\x1F'}) {
    // Traced as a number, since the byte itself would not be readable in a failure message.
    SCOPED_TRACE(static_cast<int>(control));
    // The control byte splits the key in the middle, and the text equals the reference's "OK". An
    // "untranslated" finding can therefore arise only if the check matched this key to Setup_OKBtn
    // in the reference.
    const std::string text = std::string("Setup_") + control + "OKBtn=OK\r\nX=1\r\n";
    TTempFile file(text, "messages.test");
    const json document = {{"uri", Uri(file.Path())}};
    // Character 2 lies before the control byte, which is at character 6.
    const json position = {{"line", 0}, {"character", 2}};
    const TLspSession session = OpenedWithEnglishTexts(
        file, text,
        {Request(2, "textDocument/hover", {{"textDocument", document}, {"position", position}}),
         Request(3, "textDocument/documentSymbol", {{"textDocument", document}}),
         Request(4, "textDocument/definition",
                 {{"textDocument", document}, {"position", position}})});
    const std::vector<json> published = session.Published(file.Path());
    ASSERT_EQ(published.size(), 1u);
    bool untranslated = false;
    for (const json& diagnostic : published[0]) {
      // Only row 0 counts; a finding on the "X=1" row would say nothing about the key with the
      // control byte.
      untranslated = untranslated || (diagnostic["code"] == "untranslated" &&
                                      diagnostic["range"]["start"]["line"] == 0);
    }
    EXPECT_TRUE(untranslated) << published[0].dump();
    const std::string hover = session.Answer(2)["result"]["contents"]["value"];
    // rfind with position 0 looks at the very start only, so this demands that the hover begins
    // with the cleaned key.
    EXPECT_EQ(hover.rfind("**Setup_OKBtn**: conformed", 0), 0u) << hover;
    EXPECT_NE(hover.find("untranslated: key 'Setup_OKBtn'"), std::string::npos) << hover;
    EXPECT_NE(hover.find("Reference: `OK`"), std::string::npos) << hover;
    EXPECT_EQ(session.Answer(3)["result"][0]["name"], "Setup_OKBtn");
    EXPECT_FALSE(session.Answer(4)["result"].is_null()) << "the key the check reads is given";
  }
}

// A texts-from named from the project file's folder, as the README writes
// it, is a file the editor can open from any folder the server was started in.
TEST(LintLspNavigation, DefinitionWithARelativeReferenceIsAFileUri) {
  TTempFile file("", "messages.test");
  // The name holds characters outside ASCII and a space, the bytes a URI has to escape.
  const std::string folder = file.Folder() + "/\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E";
  // The folder must exist before the files below are written, since ofstream creates no folders.
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  std::ifstream in(std::string(KESTRINE_EXAMPLES_DIR) + "/messages.eng", std::ios::binary);
  const std::string english((std::istreambuf_iterator<char>(in)), {});
  std::ofstream(folder + "/messages.eng", std::ios::binary) << english;
  std::ofstream(folder + "/kestrine-lint.toml") << "texts-from = \"messages.eng\"\n";
  const std::string path = folder + "/messages.jpn";
  const std::string text = "Setup_OKBtn=\xE4\xBA\x86\xE8\xA7\xA3\r\n";
  std::ofstream(path, std::ios::binary) << text;
  // The session is built by hand because OpenedWithEnglishTexts would write a project file with an
  // absolute reference path.
  const TLspSession session = RunSession(Initialize() + DidOpen(path, text) +
                                         Request(2, "textDocument/definition",
                                                 {{"textDocument", {{"uri", Uri(path)}}},
                                                  {"position", {{"line", 0}, {"character", 1}}}}) +
                                         ShutdownAndExit());
  EXPECT_EQ(session.Status, 0) << session.Err;
  const json target = session.Answer(2)["result"];
  ASSERT_FALSE(target.is_null()) << session.Err;
  // Each byte outside ASCII becomes its own %XX and the space becomes %20. Uri escapes nothing, so
  // the temporary folder's own path is taken to need no escapes.
  EXPECT_EQ(target["uri"], Uri(file.Folder()) + "/%E6%97%A5%E6%9C%AC%20%E8%AA%9E/messages.eng");
}

}  // namespace
}  // namespace kestrine::testing
