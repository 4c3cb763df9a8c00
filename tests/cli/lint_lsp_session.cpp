/*
 * Builds the framed JSON-RPC messages an editor sends, runs kestrine-lint --lsp on them, and
 * splits its output back into messages a test can query. Request and Notice put their JSON through
 * Framed, and the ready-made messages are built on those two. A caller joins the strings in the
 * protocol's order; RunSession feeds them to one run of the server and fills a TLspSession, which
 * Answer and Published then search. CodeActions holds such a session for a single request, and
 * Applied makes the edits of one action it returned.
 */
#include "lint_lsp_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <tuple>

#include "lint_process.h"

namespace kestrine::testing {

using nlohmann::json;

std::string Framed(const std::string& body) {
  // The length is in bytes, as the protocol counts it: a body with one two-byte character is one
  // longer than its characters.
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Request(int id, const std::string& method, const json& params) {
  return Framed(
      json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump());
}

std::string Notice(const std::string& method, const json& params) {
  return Framed(json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}.dump());
}

std::string Initialize(const json& capabilities) {
  return Request(1, "initialize", {{"capabilities", capabilities}}) + Notice("initialized");
}

// Ids 1 and 99 belong to initialize and shutdown. A test's own requests need other ids, because
// Answer returns the first message whose id matches.
std::string ShutdownAndExit() {
  return Request(99, "shutdown") + Notice("exit");
}

std::string Uri(const std::string& path) {
  return "file://" + path;
}

std::string DidOpen(const std::string& path, const std::string& text) {
  return Notice(
      "textDocument/didOpen",
      {{"textDocument",
        {{"uri", Uri(path)}, {"languageId", "kestrine"}, {"version", 1}, {"text", text}}}});
}

json TLspSession::Answer(int id) const {
  for (const json& message : Messages) {
    // The id is tested for first, since reading an absent key of a const json is undefined;
    // notifications have none.
    if (message.contains("id") && message["id"] == id) return message;
  }
  return nullptr;
}

std::vector<json> TLspSession::Published(const std::string& path) const {
  std::vector<json> published;
  for (const json& message : Messages) {
    // Answers have no method, so the default "" rules them out before params is read.
    if (message.value("method", "") == "textDocument/publishDiagnostics" &&
        message["params"]["uri"] == Uri(path)) {
      published.push_back(message["params"]["diagnostics"]);
    }
  }
  return published;
}

TLspSession RunSession(const std::string& input) {
  const TLintResult result = RunLint({"--lsp"}, input);
  TLspSession session{result.Status, {}, result.Err};
  std::string_view out = result.Out;
  while (!out.empty()) {
    const std::string_view prefix = "Content-Length: ";
    EXPECT_EQ(out.substr(0, prefix.size()), prefix) << out.substr(0, 80);
    const std::size_t blank = out.find("\r\n\r\n");
    // The EXPECT above only records the failure. The break is what stops the parsing, and the
    // messages read so far are kept.
    if (out.substr(0, prefix.size()) != prefix || blank == std::string_view::npos) break;
    const std::size_t length =
        std::stoul(std::string(out.substr(prefix.size(), blank - prefix.size())));
    session.Messages.push_back(json::parse(out.substr(blank + 4, length)));
    // For "Content-Length: 2", a blank line and "{}", blank is 17, so 17 + 4 + 2 = 23 bytes go and
    // the next header is at the front.
    out.remove_prefix(blank + 4 + length);
  }
  return session;
}

namespace {

// The offset of an editor's position in text whose rows end at CR, LF or CR
// LF; the texts here are ASCII, so a character is a byte.
std::size_t OffsetOf(const std::string& text, const json& position) {
  std::size_t at = 0;
  for (int row = position["line"]; row > 0; --row) {
    at = text.find_first_of("\r\n", at);
    if (at == std::string::npos) return text.size();
    at += text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
  }
  return std::min(text.size(), at + position["character"].get<std::size_t>());
}

}  // namespace

json CodeActions(const std::string& path, const std::string& text, int first, int last,
                 const json& only) {
  const TLspSession session = RunSession(
      Initialize() + DidOpen(path, text) +
      Request(
          2, "textDocument/codeAction",
          {{"textDocument", {{"uri", Uri(path)}}},
           {"range",
            {{"start", {{"line", first}, {"character", 0}}},
             {"end", {{"line", last}, {"character", 0}}}}},
           {"context", only.is_null() ? json{{"diagnostics", json::array()}}
                                      : json{{"diagnostics", json::array()}, {"only", only}}}}) +
      ShutdownAndExit());
  EXPECT_EQ(session.Status, 0) << session.Err;
  return session.Answer(2)["result"];
}

// Takes the first action with the title. The edits' URIs are not looked at, so they must all be
// for this text. With no such action the test fails and the text comes back unchanged.
std::string Applied(const std::string& text, const json& actions, const std::string& title) {
  for (const json& action : actions) {
    if (action["title"] != title) continue;
    // Each edit's range is in the text as it was: the last is made first.
    std::vector<std::tuple<std::size_t, std::size_t, std::string>> made;
    for (const auto& [uri, edits] : action["edit"]["changes"].items()) {
      for (const json& edit : edits) {
        made.emplace_back(OffsetOf(text, edit["range"]["start"]),
                          OffsetOf(text, edit["range"]["end"]), edit["newText"]);
      }
    }
    std::sort(made.begin(), made.end(),
              [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
    std::string edited = text;
    for (const auto& [from, to, newText] : made) edited.replace(from, to - from, newText);
    return edited;
  }
  ADD_FAILURE() << "no action \"" << title << "\" in " << actions.dump();
  return text;
}

}  // namespace kestrine::testing
