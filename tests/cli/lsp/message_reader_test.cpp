// The base layer's framing as a hostile or clumsy client sends it: every
// message is found, or refused and passed over, and nothing is held that the
// limit does not allow.
#include "lsp/message_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kestrine {
namespace {

std::string Framed(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Hands the input over a few bytes at a time, so that every boundary falls
// somewhere inside a header or a body.
TByteSource Dribble(const std::string& input) {
  return
      [input, at = std::size_t{0}, step = std::size_t{0}](char* buffer, std::size_t count) mutable {
        step = step % 7 + 1;
        const std::size_t part = std::min({count, step, input.size() - at});
        std::copy_n(input.data() + at, part, buffer);
        at += part;
        return part;
      };
}

// "B:body" for a body, "H" for a bad header, "L" for one too large; up to End.
std::vector<std::string> Read(const std::string& input, std::size_t largest) {
  TMessageReader reader(Dribble(input), largest);
  std::vector<std::string> read;
  for (;;) {
    const TMessage message = reader.Next();
    switch (message.Status) {
      case TMessageStatus::Body:
        read.push_back("B:" + message.Body);
        break;
      case TMessageStatus::BadHeader:
        read.push_back("H");
        break;
      case TMessageStatus::TooLarge:
        read.push_back("L");
        break;
      case TMessageStatus::End:
        return read;
    }
  }
}

struct TFraming {
  const char* Name;
  std::string Input;
  std::vector<std::string> Read;
};

TEST(LspMessageReader, FindsOrRefusesEachMessage) {
  const std::vector<TFraming> cases = {
      {"back to back", Framed("{1}") + Framed("{22}"), {"B:{1}", "B:{22}"}},
      {"other headers, any case",
       "content-type: x\r\nCONTENT-LENGTH:  2 \r\n\r\n{}" + Framed("{}"),
       {"B:{}", "B:{}"}},
      {"no Content-Length", "Content-Type: x\r\n\r\n" + Framed("{}"), {"H", "B:{}"}},
      {"a length that is no number", "Content-Length: 2x\r\n\r\n" + Framed("{}"), {"H", "B:{}"}},
      {"over the limit, passed over", Framed(std::string(40, 'x')) + Framed("{}"), {"L", "B:{}"}},
      {"a header line past 1 KiB",
       std::string(5000, 'h') + "\r\n\r\n" + Framed("{}"),
       {"H", "B:{}"}},
      // The rest of the body runs into the next header line, which is still found.
      {"a length shorter than the body",
       "Content-Length: 2\r\n\r\n{}}}" + Framed("{3}"),
       {"B:{}", "B:{3}"}},
      {"a length longer than what comes", "Content-Length: 99\r\n\r\n{}", {}},
      {"cut within the header", "Content-Len", {}},
      {"LF alone ends header lines too", "Content-Length: 2\n\n{}", {"B:{}"}},
  };
  for (const TFraming& framing : cases) {
    SCOPED_TRACE(framing.Name);
    EXPECT_EQ(Read(framing.Input, 32), framing.Read);
  }
}

// A body far larger than the limit is passed over as it comes: the source
// makes it up as it is read, and the message after it is found.
TEST(LspMessageReader, PassesOverAHugeBodyWithoutHoldingIt) {
  const std::size_t huge = std::size_t{1} << 30;
  const std::string head = "Content-Length: " + std::to_string(huge) + "\r\n\r\n";
  const std::string tail = Framed("{}");
  std::size_t bodyLeft = huge, headAt = 0, tailAt = 0;
  TMessageReader reader([&](char* buffer, std::size_t count) {
    if (headAt < head.size()) {
      const std::size_t part = std::min(count, head.size() - headAt);
      head.copy(buffer, part, headAt);
      headAt += part;
      return part;
    }
    if (bodyLeft > 0) {
      const std::size_t part = std::min(count, bodyLeft);
      std::fill_n(buffer, part, 'x');
      bodyLeft -= part;
      return part;
    }
    const std::size_t part = std::min(count, tail.size() - tailAt);
    tail.copy(buffer, part, tailAt);
    tailAt += part;
    return part;
  });
  EXPECT_EQ(reader.Next().Status, TMessageStatus::TooLarge);
  const TMessage after = reader.Next();
  EXPECT_EQ(after.Status, TMessageStatus::Body);
  EXPECT_EQ(after.Body, "{}");
}

}  // namespace
}  // namespace kestrine
