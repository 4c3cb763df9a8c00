// A document is checked as on disk where the editor decoded its file: a
// byte-order mark taken off, bytes that are not UTF-8 shown as U+FFFD. The
// editor is shown what --format=text finds in the file, notes included.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

std::string Framed(const json& message) {
  const std::string body = message.dump();
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The kinds and messages of the last diagnostics published.
std::set<std::pair<std::string, std::string>> Shown(const std::string& out) {
  std::set<std::pair<std::string, std::string>> shown;
  std::string_view rest = out;
  while (!rest.empty()) {
    const std::size_t blank = rest.find("\r\n\r\n");
    if (blank == std::string_view::npos) break;
    const std::size_t length = std::stoul(std::string(rest.substr(16, blank - 16)));
    const json message = json::parse(rest.substr(blank + 4, length));
    if (message.value("method", "") == "textDocument/publishDiagnostics") {
      shown.clear();
      for (const json& diagnostic : message["params"]["diagnostics"]) {
        shown.emplace(diagnostic["code"], diagnostic["message"]);
      }
    }
    rest.remove_prefix(blank + 4 + length);
  }
  return shown;
}

TEST(LintLspBytesOnDisk, WhatTheEditorDecodedIsCheckedAsOnDisk) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string lines = "Setup_OKBtn=a\r\nSetup_OKBtn=b\r\n";
  const std::string notUtf8 = "Setup_OKBtn=a\xFF\xFE\r\nSetup_OKBtn=b\xC3\r\n";
  const std::string replacement = "\xEF\xBF\xBD";
  struct TCase {
    const char* Name;
    std::string File;
    std::string Text;  // as the editor hands it over
  };
  const std::vector<TCase> cases = {
      {"taken off", mark + lines, lines},
      {"kept", mark + lines, mark + lines},
      {"none", lines, lines},
      {"not UTF-8, one U+FFFD a run", notUtf8,
       "Setup_OKBtn=a" + replacement + "\r\nSetup_OKBtn=b" + replacement + "\r\n"},
      {"not UTF-8, one U+FFFD a byte", notUtf8,
       "Setup_OKBtn=a" + replacement + replacement + "\r\nSetup_OKBtn=b" + replacement + "\r\n"},
      {"mark taken off, not UTF-8", mark + notUtf8,
       "Setup_OKBtn=a" + replacement + "\r\nSetup_OKBtn=b" + replacement + "\r\n"},
      {"U+FFFD in the file itself", "Setup_OKBtn=a" + replacement + "\r\n",
       "Setup_OKBtn=a" + replacement + "\r\n"},
  };
  for (const TCase& document : cases) {
    SCOPED_TRACE(document.Name);
    TTempFile file(document.File, "messages.test");
    const std::string project = file.Folder() + "/kestrine-lint.toml";
    std::ofstream(project).close();
    const std::string uri = "file://" + file.Path();
    const TLintResult server = RunLint(
        {"--lsp"},
        Framed({{"jsonrpc", "2.0"},
                {"id", 1},
                {"method", "initialize"},
                {"params", {{"capabilities", json::object()}}}}) +
            Framed(
                {{"jsonrpc", "2.0"},
                 {"method", "textDocument/didOpen"},
                 {"params",
                  {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", document.Text}}}}}}) +
            Framed({{"jsonrpc", "2.0"}, {"id", 9}, {"method", "shutdown"}}) +
            Framed({{"jsonrpc", "2.0"}, {"method", "exit"}}));
    EXPECT_EQ(server.Status, 0) << server.Err;

    // What the command line finds in the file, but the missing keys, which the
    // editor is shown as one.
    std::set<std::pair<std::string, std::string>> expected;
    const std::string report = RunLint({"--config=" + project, file.Path()}).Out;
    for (const std::string kind : {"ignored", "duplicate", "note"}) {
      for (std::size_t at = report.find(": " + kind + ": "); at != std::string::npos;
           at = report.find(": " + kind + ": ", at + 1)) {
        const std::size_t from = at + kind.size() + 4;
        expected.emplace(kind, report.substr(from, report.find('\n', from) - from));
      }
    }
    std::set<std::pair<std::string, std::string>> shown = Shown(server.Out);
    for (auto it = shown.begin(); it != shown.end();) {
      it = it->first == "missing" ? shown.erase(it) : std::next(it);
    }
    EXPECT_EQ(shown, expected) << report;
  }
}

}  // namespace
}  // namespace kestrine::testing
