// kestrine-lint --lsp as an editor drives it: a whole session written to its
// standard input, every message it writes read back from its standard output.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lint_lsp_session.h"
#include "lint_process.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

using nlohmann::json;

const std::string kInitialize = Initialize();
const std::string kShutdownAndExit = ShutdownAndExit();

TEST(LintLsp, LivesAndEndsAsTheProtocolSays) {
  const TLspSession whole = RunSession(kInitialize + kShutdownAndExit);
  EXPECT_EQ(whole.Status, 0) << whole.Err;
  const json capabilities = whole.Answer(1)["result"]["capabilities"];
  EXPECT_EQ(capabilities["positionEncoding"], "utf-16");
  EXPECT_EQ(capabilities["textDocumentSync"]["change"], 2);
  EXPECT_EQ(whole.Answer(99)["result"], nullptr);
  EXPECT_TRUE(whole.Answer(99).contains("result"));

  EXPECT_EQ(RunSession(kInitialize + Notice("exit")).Status, 1) << "exit without shutdown";
  EXPECT_EQ(RunSession(kInitialize).Status, 1) << "a client that vanishes";
  EXPECT_EQ(RunSession("").Status, 1) << "a client that never spoke";

  const TLspSession utf8 = RunSession(
      Request(1, "initialize",
              {{"capabilities", {{"general", {{"positionEncodings", {"utf-16", "utf-8"}}}}}}}) +
      kShutdownAndExit);
  EXPECT_EQ(utf8.Answer(1)["result"]["capabilities"]["positionEncoding"], "utf-8");
}

// Each hostile message gets its error, and the request after it is answered
// as if nothing had happened.
TEST(LintLsp, HostileMessagesAreAnsweredAndPassedOver) {
  struct TCase {
    const char* Name;
    std::string Input;
    int Id;    // of the error's answer; 0: null
    int Code;  // 0: no answer at all
    bool BeforeInitialize;
  };
  const std::string deepArrays = Framed(std::string(200'000, '['));
  std::string deepObjects;
  for (int level = 0; level < 200'000; ++level) deepObjects += R"({"a":)";
  deepObjects = Framed(deepObjects);
  const std::vector<TCase> cases = {
      {"a request before initialize", Request(7, "shutdown"), 7, -32002, true},
      {"200,000 nested arrays", deepArrays, 0, -32600, false},
      {"200,000 nested arrays before initialize", deepArrays, 0, -32600, true},
      {"200,000 nested objects", deepObjects, 0, -32600, false},
      {"200,000 nested objects before initialize", deepObjects, 0, -32600, true},
      {"a bad header", "Content-Type: text\r\n\r\n", 0, -32700, false},
      {"a body that is not JSON", Framed("{\"id\": 3, nope"), 0, -32700, false},
      {"an array", Framed("[1, 2]"), 0, -32600, false},
      {"an id that is an object", Framed(R"({"jsonrpc":"2.0","id":{},"method":"x"})"), 0, -32600,
       false},
      {"a Content-Length that lies short",
       "Content-Length: 5\r\n\r\n" + json{{"jsonrpc", "2.0"}, {"id", 5}, {"method", "x"}}.dump(), 0,
       -32700, false},
      {"over the limit", Framed(std::string((std::size_t{16} << 20) + 1, ' ')), 0, -32600, false},
  };
  for (const TCase& hostile : cases) {
    SCOPED_TRACE(hostile.Name);
    const TLspSession session = RunSession(
        (hostile.BeforeInitialize ? hostile.Input + kInitialize : kInitialize + hostile.Input) +
        Request(50, "nothing/here") + kShutdownAndExit);
    EXPECT_EQ(session.Status, 0) << session.Err;
    const auto error = std::find_if(session.Messages.begin(), session.Messages.end(),
                                    [](const json& message) { return message.contains("error"); });
    ASSERT_NE(error, session.Messages.end());
    EXPECT_EQ((*error)["error"]["code"], hostile.Code);
    EXPECT_EQ((*error)["id"], hostile.Id == 0 ? json(nullptr) : json(hostile.Id));
    EXPECT_EQ(session.Answer(50)["error"]["code"], -32601) << "the next request is answered";
    EXPECT_EQ(session.Answer(99)["result"], nullptr);
  }
}

TEST(LintLsp, QuietNotificationsAndLateRequests) {
  const TLspSession session =
      RunSession(kInitialize + Notice("$/cancelRequest", {{"id", 1}}) + Notice("no/such/notice") +
                 Request(2, "nothing/here") + Request(3, "shutdown") + Request(4, "shutdown") +
                 Notice("exit"));
  EXPECT_EQ(session.Status, 0);
  // initialize, the unknown method, shutdown, and the request after it.
  ASSERT_EQ(session.Messages.size(), 4u);
  EXPECT_EQ(session.Answer(2)["error"]["code"], -32601);
  EXPECT_EQ(session.Answer(4)["error"]["code"], -32600) << "no request after shutdown";
  // A lying length that promises more than ever comes: the end of the input ends the server.
  EXPECT_EQ(RunSession(kInitialize + "Content-Length: 500\r\n\r\n{}").Status, 1);
}

// A client that has stopped reading: the first answer cannot be written, and
// the server ends with status 1 and says why, the shutdown after it unread.
TEST(LintLsp, AClientThatStopsReadingEndsItWithStatus1) {
  const TLintResult result =
      RunLint({"--lsp"}, kInitialize + Request(2, "nothing/here") + kShutdownAndExit,
              TLintOutput::ClosedPipeWithSignal);
  EXPECT_EQ(result.Status, 1) << "-1: ended by a signal";
  EXPECT_EQ(result.Err, "kestrine-lint: cannot write to standard output; ending\n");
}

// A lone surrogate escape in a document's text is read, not refused, as the
// editors' own JSON reads it: the document is opened and checked.
TEST(LintLsp, ALoneSurrogateInADocumentIsReadNotRefused) {
  const TTempFile file("", "messages.test");
  const std::string uri = Uri(file.Path());
  for (const char* escaped : {R"(\ud800)", R"(\udc00)", R"(\ud800\u0041)", R"(\ud83d\ude00)"}) {
    SCOPED_TRACE(escaped);
    const std::string opened = Framed(
        R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":")" +
        uri + R"(","languageId":"kestrine","version":1,"text":"K)" + escaped + R"(=x\r\n"}}})");
    const TLspSession session =
        RunSession(kInitialize + opened +
                   Request(2, "textDocument/documentSymbol", {{"textDocument", {{"uri", uri}}}}) +
                   kShutdownAndExit);
    EXPECT_EQ(session.Status, 0) << session.Err;
    EXPECT_EQ(session.Err, "");
    EXPECT_EQ(session.Published(file.Path()).size(), 1u);
    EXPECT_EQ(session.Answer(2)["result"].size(), 1u) << "the line that gives the key";
  }
}

}  // namespace
}  // namespace kestrine::testing
