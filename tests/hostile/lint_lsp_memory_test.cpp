// The language server on a large document: its text, its findings and their
// diagnostics in bounded memory, however many findings there are.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "hostile_support.h"
#include "temp_file.h"

namespace kestrine {
namespace {

using testing::kPeakHeld;
using testing::RunProgram;
using testing::TProgramRun;
using testing::TTempFile;

std::string Framed(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// initialize with the client's capabilities (JSON), initialized, and the
// document at uri opened with text (a JSON string's contents).
std::string Opening(const std::string& capabilities, const std::string& uri,
                    const std::string& text) {
  return Framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":)" +
                capabilities + "}}") +
         Framed(R"({"jsonrpc":"2.0","method":"initialized","params":{}})") +
         Framed(
             R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":")" +
             uri + R"(","languageId":"kestrine","version":1,"text":")" + text + R"("}}})");
}

std::string Closing() {
  return Framed(R"({"jsonrpc":"2.0","id":99,"method":"shutdown"})") +
         Framed(R"({"jsonrpc":"2.0","method":"exit"})");
}

// The server fed the session from a file in folder, the shell giving way to
// it, so that the peak is the server's; the first keptOutput bytes of what it
// writes are kept. The session is let go first: the forked test process's
// memory counts in the peak.
TProgramRun Serve(const std::string& folder, std::string session, std::size_t keptOutput) {
  const std::string sessionPath = folder + "/session";
  std::ofstream(sessionPath, std::ios::binary) << session;
  session.clear();
  session.shrink_to_fit();
  return RunProgram(
      {"/bin/sh", "-c", "exec \"$0\" --lsp < \"$1\"", KESTRINE_LINT_PROGRAM, sessionPath},
      keptOutput);
}

// A 2 MB document of lines of a usual length that gives a key again on every
// line: some 35,000 duplicates, each a diagnostic with its related line, about
// 13 MB of diagnostics in one message. The message is passed on in pieces and
// a change lets the last findings go before the next are found; the peak stays
// under 32 MiB, where holding the message whole took over 50.
TEST(LintLanguageServer, ALargeDocumentAndItsChangesInBoundedMemory) {
  const TTempFile folder("");
  const std::string uri = "file://" + folder.Folder() + "/messages.big";
  std::string text;  // as a JSON string's contents
  for (int i = 0; text.size() < (std::size_t{2} << 20); ++i) {
    text += "Author=" + std::to_string(i) + ": a text of the length most texts have\\r";
  }
  std::string session = Opening("{}", uri, text);
  text.clear();
  text.shrink_to_fit();
  for (int version = 2; version < 5; ++version) {
    session += Framed(
        R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":")" +
        uri + R"(","version":)" + std::to_string(version) +
        R"(},"contentChanges":[{"range":{"start":{"line":5,"character":0},"end":{"line":5,"character":0}},"text":"x"}]}})");
  }
  session += Closing();
  const TProgramRun run = Serve(folder.Folder(), std::move(session), 4096);
  EXPECT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_NE(run.Out.find("\"code\":\"duplicate\""), std::string::npos);
  if (kPeakHeld) {
    EXPECT_LT(run.PeakMemoryKiB, 32 * 1024);
  }
}

// A burst of 10,000 changes to a document of a usual size, each typing or
// taking back a character somewhere: each is checked in turn (for a client
// that asks for its diagnostics, so that little is written), the last check
// is the one answered, and nothing grows with the changes.
TEST(LintLanguageServer, ABurstOfChangesInBoundedMemory) {
  const TTempFile folder("");
  const std::string uri = "file://" + folder.Folder() + "/messages.test";
  std::string text;  // as a JSON string's contents
  for (int i = 0; i < 300; ++i)
    text += "; a comment of a usual length, line " + std::to_string(i) + "\\r";
  std::string session = Opening(R"({"textDocument":{"diagnostic":{}}})", uri, text);
  // Under the sanitizers no peak is held, and a thousand changes show as well
  // that each is taken.
  const int kChanges = kPeakHeld ? 10000 : 1000;
  for (int version = 2; version < kChanges + 2; ++version) {
    const int row = (version * 7919) % 300;
    // Even versions type a character after the seventh, odd ones take it back.
    const std::string end = version % 2 == 0 ? "7" : "8";
    const std::string with = version % 2 == 0 ? "x" : "";
    session += Framed(
        R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":")" +
        uri + R"(","version":)" + std::to_string(version) +
        R"(},"contentChanges":[{"range":{"start":{"line":)" + std::to_string(row) +
        R"(,"character":7},"end":{"line":)" + std::to_string(row) + R"(,"character":)" + end +
        R"(}},"text":")" + with + R"("}]}})");
  }
  session +=
      Framed(
          R"({"jsonrpc":"2.0","id":2,"method":"textDocument/diagnostic","params":{"textDocument":{"uri":")" +
          uri + R"("}}})") +
      Closing();
  const TProgramRun run = Serve(folder.Folder(), std::move(session), 4096);
  EXPECT_EQ(run.ExitStatus, 0) << run.Err;
  // The open and each change were a check of their own.
  EXPECT_NE(run.Out.find("\"resultId\":\"" + std::to_string(kChanges + 1) + "\""),
            std::string::npos)
      << run.Out;
  if (kPeakHeld) {
    EXPECT_LT(run.PeakMemoryKiB, 32 * 1024);
  }
}

// A long line of Japanese in a CR LF file that the editor shows with LF: the
// text is walked beside the file's bytes once, however long the line, and
// the file is what is checked.
TEST(LintLanguageServer, ALongLineShownWithTheEditorsLineEndsIsReadOnce) {
  std::string line = "Author=";
  for (int i = 0; i < 350000; ++i) line += "\xE6\x97\xA5";
  const TTempFile file(line + "\r\nAuthor=x\r\n", "messages.test");
  const std::string uri = "file://" + file.Path();
  const TProgramRun run =
      Serve(file.Folder(), Opening("{}", uri, line + "\\nAuthor=x\\n") + Closing(), 8192);
  EXPECT_EQ(run.ExitStatus, 0) << run.Err;
  // The file's CR LF, not the editor's LF: a duplicate, and no note of lone
  // line feeds.
  EXPECT_NE(run.Out.find("\"code\":\"duplicate\""), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find("line feed"), std::string::npos) << run.Out;
}

}  // namespace
}  // namespace kestrine
