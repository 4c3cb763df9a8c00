// A message's body as JSON: nested however deep, it is refused without the
// stack growing; a lone surrogate reads as U+FFFD; anything else not JSON is
// refused with the parser's reason.
#include "lsp/message_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrine {
namespace {

// Reserves the full length first, so the rows below can append 200,000 pieces without the string
// regrowing on the way. Zero times gives an empty string.
std::string Repeated(const std::string& piece, std::size_t times) {
  std::string repeated;
  repeated.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) repeated += piece;
  return repeated;
}

// As deep as allowed, or one deeper: arrays in arrays with 0 at the bottom.
std::string NestedArrays(std::size_t depth) {
  return Repeated("[", depth) + "0" + Repeated("]", depth);
}

// Problem is compared whole, byte offset included, and is empty for a body that parses.
struct TBody {
  const char* Name;
  std::string Body;
  TMessageJsonStatus Status;
  std::string Problem;
};

TEST(LspMessageJson, DepthIsBoundedAndEveryBodyAnswered) {
  const std::string deepest = std::to_string(kDeepestNesting);
  // Offsets count from 0 and point at the bracket that goes one level too deep. With arrays alone
  // that is byte kDeepestNesting; each {"a": takes 5 bytes, hence the factor 5. In the
  // shallow-member row the object is level 1 and its opening text is 17 bytes, so kDeepestNesting
  // - 1 arrays still fit before the refused one. The open arrays and objects are never closed, yet
  // depth is what gets reported. The wide row holds 200,001 arrays but is only 2 levels deep.
  const std::vector<TBody> cases = {
      {"as deep as allowed", NestedArrays(kDeepestNesting), TMessageJsonStatus::Parsed, ""},
      {"one level deeper", NestedArrays(kDeepestNesting + 1), TMessageJsonStatus::TooDeep,
       "the message is nested deeper than " + deepest + " levels (at byte " + deepest + ")"},
      {"200,000 open arrays", Repeated("[", 200'000), TMessageJsonStatus::TooDeep,
       "the message is nested deeper than " + deepest + " levels (at byte " + deepest + ")"},
      {"200,000 open objects", Repeated(R"({"a":)", 200'000), TMessageJsonStatus::TooDeep,
       "the message is nested deeper than " + deepest + " levels (at byte " +
           std::to_string(5 * kDeepestNesting) + ")"},
      {"deep after a shallow member",
       R"({"id":1,"params":)" + Repeated("[", 200'000) + Repeated("]", 200'000) + "}",
       TMessageJsonStatus::TooDeep,
       "the message is nested deeper than " + deepest + " levels (at byte " +
           std::to_string(17 + kDeepestNesting - 1) + ")"},
      {"wide, not deep", "[" + Repeated("[],", 200'000) + "[]]", TMessageJsonStatus::Parsed, ""},
      {"not JSON", R"({"id": 3, nope)", TMessageJsonStatus::NotJson,
       "the message is not JSON: Missing a name for object member. (at byte 10)"},
      {"two values", "{} {}", TMessageJsonStatus::NotJson,
       "the message is not JSON: The document root must not be followed by other values. (at "
       "byte 3)"},
      {"a lone surrogate", R"({"a":"\ud800"})", TMessageJsonStatus::Parsed, ""},
  };
  for (const TBody& body : cases) {
    // The rows are const, so the parser is handed a copy of its own.
    std::string bytes = body.Body;
    rapidjson::Document message;
    const TMessageJson parsed = ParseMessageJson(bytes, message);
    EXPECT_EQ(parsed.Status, body.Status) << body.Name;
    EXPECT_EQ(parsed.Problem, body.Problem) << body.Name;
  }
}

TEST(LspMessageJson, ALoneSurrogateReadsAsTheReplacementCharacter) {
  struct TText {
    std::string Escaped;
    std::string Read;
  };
  // A high surrogate followed by an escape that is no low surrogate is replaced alone, and the A
  // after it survives. A proper pair becomes one 4-byte character. In the last row the first
  // backslash escapes the second, so ud800 is plain text and must stay untouched.
  const std::vector<TText> cases = {
      {R"(\ud800)", "\xEF\xBF\xBD"},
      {R"(a\udc00b)",
       "a\xEF\xBF\xBD"
       "b"},
      {R"(\ud800\u0041)",
       "\xEF\xBF\xBD"
       "A"},
      {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},
      {R"(\\ud800)", R"(\ud800)"},
  };
  for (const TText& text : cases) {
    std::string body = R"({"text":")" + text.Escaped + R"("})";
    rapidjson::Document message;
    // Stops here on failure, because looking up a member needs a parsed object.
    ASSERT_EQ(ParseMessageJson(body, message).Status, TMessageJsonStatus::Parsed) << text.Escaped;
    const rapidjson::Value& read = message["text"];
    // Built from pointer and length, so the whole value is compared and not just the part before a
    // zero byte.
    EXPECT_EQ(std::string(read.GetString(), read.GetStringLength()), text.Read) << text.Escaped;
  }
}

}  // namespace
}  // namespace kestrine
