// Lone surrogate escapes in a client's JSON become "\ufffd"; every other byte,
// a valid pair among them, stays as it was.
#include "lsp/lone_surrogates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrine {
namespace {

// A JSON text before and after the rewrite. The two are equal where nothing may change.
struct TRewrite {
  const char* Name;
  std::string Json;
  std::string Rewritten;
};

// High halves run from d800 to dbff and low ones from dc00 to dfff; a high one directly followed
// by a low one is a pair and stays.
TEST(LspLoneSurrogates, OnlyTheLoneHalvesInStringsAreReplaced) {
  const std::vector<TRewrite> cases = {
      {"a lone high half", R"(["\ud800"])", R"(["\ufffd"])"},
      {"a lone low half", R"(["\udc00"])", R"(["\ufffd"])"},
      {"capital hex digits", R"(["\uDBFF\uDFFF", "\uDC00"])", R"(["\uDBFF\uDFFF", "\ufffd"])"},
      {"a high half before another escape", R"(["\ud800\u0041"])", R"(["\ufffd\u0041"])"},
      {"a high half before a plain character", R"(["a\udbffb"])", R"(["a\ufffdb"])"},
      {"a high half at the end of the string", R"(["\ud800", 1])", R"(["\ufffd", 1])"},
      {"two high halves, then a low one", R"(["\ud800\ud83d\ude00"])", R"(["\ufffd\ud83d\ude00"])"},
      {"a pair the wrong way round", R"(["\udc00\ud800"])", R"(["\ufffd\ufffd"])"},
      {"a valid pair", R"(["\ud83d\ude00"])", R"(["\ud83d\ude00"])"},
      {"the last and first units of the halves' neighbours", R"(["\ud7ff\ue000"])",
       R"(["\ud7ff\ue000"])"},
      {"in a key", R"({"\udfff": 1})", R"({"\ufffd": 1})"},
      {"after an escaped quote", R"(["\"\ud800"])", R"(["\"\ufffd"])"},
      {"after an escaped backslash, no escape", R"(["\\ud800"])", R"(["\\ud800"])"},
      {"after an escaped backslash, an escape", R"(["\\\ud800"])", R"(["\\\ufffd"])"},
      {"outside a string", R"([1, \ud800])", R"([1, \ud800])"},
      {"after a string has ended", R"(["a", \udc00, "b"])", R"(["a", \udc00, "b"])"},
      {"an escape cut short", R"(["\ud80)", R"(["\ud80)"},
      {"a high half before an escape cut short", R"(["\ud800\udc0"])", R"(["\ufffd\udc0"])"},
      {"a high half at the very end", R"(["\ud800)", R"(["\ufffd)"},
  };
  for (const TRewrite& rewrite : cases) {
    // The function rewrites its argument in place, so each case works on a copy.
    std::string json = rewrite.Json;
    ReplaceLoneSurrogateEscapes(json);
    EXPECT_EQ(json, rewrite.Rewritten) << rewrite.Name;
  }
}

}  // namespace
}  // namespace kestrine
