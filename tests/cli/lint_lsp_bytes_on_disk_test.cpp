// A document is checked as on disk where the editor decoded its file: a
// byte-order mark taken off, its own line ends, bytes that are not UTF-8
// shown as U+FFFD or read as Latin-1. The editor is shown what --format=text
// finds in the file, notes included.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lint_lsp_session.h"
#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

// The kinds and messages of the last diagnostics published for the file at path.
std::set<std::pair<std::string, std::string>> Shown(const TLspSession& session,
                                                    const std::string& path) {
  std::set<std::pair<std::string, std::string>> shown;
  const std::vector<json> published = session.Published(path);
  if (published.empty()) return shown;
  for (const json& diagnostic : published.back()) {
    shown.emplace(diagnostic["code"], diagnostic["message"]);
  }
  return shown;
}

std::set<std::pair<std::string, std::string>> ShownButMissing(const TLspSession& session,
                                                              const std::string& path) {
  std::set<std::pair<std::string, std::string>> shown = Shown(session, path);
  for (auto it = shown.begin(); it != shown.end();) {
    it = it->first == "missing" ? shown.erase(it) : std::next(it);
  }
  return shown;
}

// What the command line finds in the file, but the missing keys, which the
// editor is shown as one.
std::set<std::pair<std::string, std::string>> FoundButMissing(const std::string& path,
                                                              const std::string& project) {
  std::set<std::pair<std::string, std::string>> found;
  const std::string report = RunLint({"--config=" + project, path}).Out;
  for (const std::string kind : {"ignored", "duplicate", "note"}) {
    for (std::size_t at = report.find(": " + kind + ": "); at != std::string::npos;
         at = report.find(": " + kind + ": ", at + 1)) {
      const std::size_t from = at + kind.size() + 4;
      found.emplace(kind, report.substr(from, report.find('\n', from) - from));
    }
  }
  return found;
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
      {"control characters from overlong forms show as the text report shows them",
       "Setup_OKBtn=a\xC0\x8A"
       "b\r\nX\xC0\x81=1\r\n",
       "Setup_OKBtn=a" + replacement + replacement + "b\r\nX" + replacement + replacement +
           "=1\r\n"},
      {"U+FFFD in the file itself", "Setup_OKBtn=a" + replacement + "\r\n",
       "Setup_OKBtn=a" + replacement + "\r\n"},
      {"U+FFFD in the file after bytes that are not UTF-8",
       "Setup_OKBtn=a\xFF" + replacement + "\r\nTar\xFFget=1\r\n",
       "Setup_OKBtn=a" + replacement + replacement + "\r\nTar" + replacement + "get=1\r\n"},
      // An editor that ends its rows in its own way: CR LF and CR shown as LF.
      {"CR LF shown as LF", lines + "X=1\rY=2\r\n", "Setup_OKBtn=a\nSetup_OKBtn=b\nX=1\rY=2\n"},
      {"CR shown as LF", "Setup_OKBtn=a\rSetup_OKBtn=b\rNoSuchKey=1\r",
       "Setup_OKBtn=a\nSetup_OKBtn=b\nNoSuchKey=1\n"},
      {"mark taken off, CR LF shown as LF", mark + lines, "Setup_OKBtn=a\nSetup_OKBtn=b\n"},
      // An editor that reads a file that is not UTF-8 as Latin-1.
      {"read as Latin-1", "Setup_OKBtn=\x93\xFA\r\nTar\xFFget=1\r\n",
       "Setup_OKBtn=\xC2\x93\xC3\xBA\r\nTar\xC3\xBFget=1\r\n"},
      {"read as Latin-1 and CR LF shown as LF", "Setup_OKBtn=\x93\xFA\r\nTar\xFFget=1\r\n",
       "Setup_OKBtn=\xC2\x93\xC3\xBA\nTar\xC3\xBFget=1\n"},
  };
  for (const TCase& document : cases) {
    SCOPED_TRACE(document.Name);
    TTempFile file(document.File, "messages.test");
    const std::string project = file.Folder() + "/kestrine-lint.toml";
    std::ofstream(project).close();
    const TLspSession server =
        RunSession(Initialize() + DidOpen(file.Path(), document.Text) + ShutdownAndExit());
    EXPECT_EQ(server.Status, 0) << server.Err;

    EXPECT_EQ(ShownButMissing(server, file.Path()), FoundButMissing(file.Path(), project));
  }
}

// Once changed, the text is checked as the editor will save it: with the
// byte-order mark it took off, and its rows ended as the file's all end.
TEST(LintLspBytesOnDisk, AChangedDocumentIsCheckedAsTheEditorWillSaveIt) {
  const std::string mark = "\xEF\xBB\xBF";
  const struct {
    const char* Name;
    std::string File;
    std::string Text;   // as the editor hands it over
    std::string Saved;  // after the change
  } cases[] = {
      {"CR LF shown as LF", mark + "Setup_OKBtn=a\r\nAuthor=b\r\n", "Setup_OKBtn=a\nAuthor=b\n",
       mark + "Setup_OKBtn=a\r\nAuthor=b\r\nSetup_OKBtn=c\r\nX=1\r\n"},
      {"CR shown as LF", "Setup_OKBtn=a\rAuthor=b\r", "Setup_OKBtn=a\nAuthor=b\n",
       "Setup_OKBtn=a\rAuthor=b\rSetup_OKBtn=c\rX=1\r"},
  };
  for (const auto& document : cases) {
    SCOPED_TRACE(document.Name);
    TTempFile file(document.File, "messages.test");
    const std::string project = file.Folder() + "/kestrine-lint.toml";
    std::ofstream(project).close();
    const json change = {
        {"textDocument", {{"uri", Uri(file.Path())}, {"version", 2}}},
        {"contentChanges",
         {{{"range",
            {{"start", {{"line", 2}, {"character", 0}}}, {"end", {{"line", 2}, {"character", 0}}}}},
           {"text", "Setup_OKBtn=c\nX=1\n"}}}}};
    const TLspSession server =
        RunSession(Initialize() + DidOpen(file.Path(), document.Text) +
                   Notice("textDocument/didChange", change) + ShutdownAndExit());
    EXPECT_EQ(server.Status, 0) << server.Err;
    TTempFile saved(document.Saved, "messages.test");
    std::ofstream(saved.Folder() + "/kestrine-lint.toml").close();
    EXPECT_EQ(ShownButMissing(server, file.Path()),
              FoundButMissing(saved.Path(), saved.Folder() + "/kestrine-lint.toml"));
  }
}

}  // namespace
}  // namespace kestrine::testing
