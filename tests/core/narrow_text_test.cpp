/*
 * Checks the conversions between Unicode and the Shift-JIS bytes of code page 932, in both
 * directions. Going to narrow text can lose information: "é" becomes "e" and the euro sign "?", so
 * the first two tests state the exact result for each direction. The last test goes there and
 * back, which gives the same text only for characters that have a code of their own in the code
 * page.
 */
#include "narrow_text.h"

#include <gtest/gtest.h>

#include "language_file_reader.h"

namespace kestrine {
namespace {

// The same on every platform: Windows' own conversion of code page 932, its
// best fit for a character the code page lacks, else "?".
TEST(NarrowFromUnits, ConvertsToShiftJisAsWindowsDoes) {
  const struct {
    const char* Name;
    std::u16string Units;
    std::string Narrow;
  } cases[] = {
      {"ascii passes through", u"Author=\\~\x7F", "Author=\\~\x7F"},
      {"hiragana", u"\u3042", "\x82\xA0"},
      {"kanji", u"原本", "\x8C\xB4\x96\x7B"},
      {"half-width katakana", u"\uFF71", "\xB1"},
      {"yen sign is the code page's backslash", u"\u00A5", "\\"},
      {"lacking letter takes the best fit", u"\u00E9t\u00DF", "ets"},
      {"euro sign, trade mark, em dash, wave dash: no best fit", u"\u20AC\u2122\u2014\u301C",
       "????"},
      {"no-break space and squared katakana: no best fit", u"\u00A0\u331F", "??"},
      {"look-alikes of '=' are no '='", u"\uFE66\u207C\u208C", "???"},
      {"look-alikes of ';' are no ';'", u"\u037E\uFE54", "??"},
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
      {"surrogate pair outside the code page: a substitute per half", u"\xD83D\xDE00!", "?\?!"},
      {"private use area", u"\uE000", "\xF0\x40"},
  };
  for (const auto& c : cases) EXPECT_EQ(NarrowFromUnits(c.Units), c.Narrow) << c.Name;
}

TEST(Utf8FromNarrow, TurnsShiftJisBackIntoUnicodeAsWindowsDoes) {
  // Texts with a zero byte need an explicit length, or the string would end at the zero. The last
  // row has 3 bytes going in and 5 coming out: three for the middle dot, then the zero and "b".
  const struct {
    const char* Name;
    std::string Narrow;
    std::string Utf8;
  } cases[] = {
      {"ascii", "Author=x", "Author=x"},
      {"kanji", "\x8C\xB4\x96\x7B", "原本"},
      {"hiragana and half-width katakana", "\x82\xA0\xB1", "あｱ"},
      {"bytes outside the JIS rows", "\x80\xA0\xFD", "\u0080\uF8F0\uF8F1"},
      // The code page's default character, the katakana middle dot.
      {"a cut-off lead byte is shown, not lost", "a\x81", "a・"},
      {"a lead byte that makes no character takes the byte after it",
       "\x81\x20"
       "b",
       "・b"},
      {"a lead byte before a zero keeps the zero", std::string("\x81\0b", 3),
       std::string("・\0b", 5)},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8FromNarrow(c.Narrow), c.Utf8) << c.Name;
}

TEST(NarrowFromUtf8, RoundTripsTheWindowTexts) {
  for (const char* text : {"Source lines / 原本", "Duplicate lines / 重複している行",
                           "Select kestrine language file. / 言語ファイルを指定して下さい。"}) {
    EXPECT_EQ(Utf8FromNarrow(NarrowFromUtf8(text)), text);
  }
}

}  // namespace
}  // namespace kestrine
