#include "narrow_text.h"

#include <gtest/gtest.h>

#include "language_file_reader.h"

namespace kestrine {
namespace {

TEST(NarrowFromUnits, ConvertsToShiftJis) {
  const struct {
    const char* Name;
    std::u16string Units;
    std::string Narrow;
  } cases[] = {
      {"ascii passes through", u"Author=\\~\x7F", "Author=\\~\x7F"},
      {"hiragana", u"\u3042", "\x82\xA0"},
      {"kanji", u"原本", "\x8C\xB4\x96\x7B"},
      {"half-width katakana", u"\uFF71", "\xB1"},
      {"lacking character takes the closest match", u"\u00E9t\u00E9", "ete"},
      {"byte-order mark has no match", u"\uFEFFAuthor", "?Author"},
      {"lone high surrogate",
       u"a\xD800"
       "b",
       "a?b"},
      {"lone low surrogate",
       u"a\xDC00"
       "b",
       "a?b"},
      {"high surrogate at the end", u"a\xD800", "a?"},
#ifdef _WIN32
      {"surrogate pair outside the code page takes Windows' substitute per half", u"\xD83D\xDE00!",
       "?\?!"},
#else
      {"surrogate pair outside the code page is one character", u"\xD83D\xDE00!", "?!"},
#endif
      {"private use area has no match", u"\uE000", "\xF0\x40"},
  };
  for (const auto& c : cases) EXPECT_EQ(NarrowFromUnits(c.Units), c.Narrow) << c.Name;
}

TEST(Utf8FromNarrow, TurnsShiftJisBackIntoUnicode) {
  EXPECT_EQ(Utf8FromNarrow("Author=x"), "Author=x");
  EXPECT_EQ(Utf8FromNarrow("\x8C\xB4\x96\x7B"), "原本");
  EXPECT_EQ(Utf8FromNarrow("\x82\xA0\xB1"), "あｱ");
#ifdef _WIN32
  // Windows shows it as the code page's default character, the katakana middle dot.
  EXPECT_EQ(Utf8FromNarrow("a\x81"), "a・") << "a cut-off lead byte is shown, not lost";
#else
  EXPECT_EQ(Utf8FromNarrow("a\x81"), "a\xEF\xBF\xBD") << "a cut-off lead byte is shown, not lost";
#endif
}

TEST(NarrowFromUtf8, RoundTripsTheWindowTexts) {
  for (const char* text : {"Source lines / 原本", "Duplicate lines / 重複している行",
                           "Select kestrine language file. / 言語ファイルを指定して下さい。"}) {
    EXPECT_EQ(Utf8FromNarrow(NarrowFromUtf8(text)), text);
  }
}

}  // namespace
}  // namespace kestrine
