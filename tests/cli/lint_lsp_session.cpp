#include "lint_lsp_session.h"

#include <gtest/gtest.h>

#include <string_view>

#include "lint_process.h"

namespace kestrine::testing {

using nlohmann::json;

std::string Framed(const std::string& body) {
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
    if (message.contains("id") && message["id"] == id) return message;
  }
  return nullptr;
}

std::vector<json> TLspSession::Published(const std::string& path) const {
  std::vector<json> published;
  for (const json& message : Messages) {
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
    if (out.substr(0, prefix.size()) != prefix || blank == std::string_view::npos) break;
    const std::size_t length =
        std::stoul(std::string(out.substr(prefix.size(), blank - prefix.size())));
    session.Messages.push_back(json::parse(out.substr(blank + 4, length)));
    out.remove_prefix(blank + 4 + length);
  }
  return session;
}

}  // namespace kestrine::testing
