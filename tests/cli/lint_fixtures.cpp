/*
 * Builds named byte strings of language files, from an empty one to one of more than a megabyte.
 * PaneFixtures fills its table on the first call and hands out the same one afterwards, taking the
 * entries too long to write out from Repeated and CompleteLanguageFile. PrintTo lets GoogleTest
 * show a fixture by its name instead of its bytes.
 */
#include "lint_fixtures.h"

#include <ostream>

#include "built_in_names.h"

namespace kestrine::testing {
namespace {

std::string Repeated(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

}  // namespace

void PrintTo(const TLintFixture& fixture, std::ostream* out) {
  *out << fixture.Name;
}

std::string CompleteLanguageFile() {
  std::string text;
  // Tests take their line numbers from this text, so they rely on the number of names and on
  // Author coming first.
  for (const auto& name : BuiltInReferenceNames()) text += name + "=text\r\n";
  return text;
}

const std::vector<TLintFixture>& PaneFixtures() {
  // Literals are split where the next letter would count as one more digit of a \x escape. The
  // part that starts with a NUL byte needs its length, 14, since a plain C string would end at
  // once.
  static const std::vector<TLintFixture> Fixtures{
      {"EmptyFile", ""},
      {"LineFeedsOnly", "Author=a\nTarget=b\n"},
      {"TwoCrLfLinesThenOneWithoutEnd", "Author=a\r\nTarget=b\r\nDateTimeFormat=c"},
      {"CrCrGivesAnEmptyLine", "Author=a\r\rTarget=b\r"},
      {"TabsAndControlBytesVanish", std::string("Au\tthor=a\r\tTarget=b\r\x0c\x01"
                                                "Date") +
                                        std::string("\0TimeFormat=c\r", 14)},
      // An overlong line feed (C0 8A) and escape (C0 9B) stay inside their lines.
      {"OverlongControlsStayInTheirLines",
       "Author=a\xC0\x8A"
       "b\rTarget\xC0\x9B=c\r"},
      {"ByteOrderMarkStaysOnTheFirstKey",
       "\xEF\xBB\xBF"
       "Author=a\r\nTarget=b\r\n"},
      {"FourByteSequenceIsOneQuestionMark", "Author=\xF0\x9F\x98\x80!\r\n"},
      {"StrayContinuationSwallowsThreeBytes",
       "\x80"
       "abcTarget=b\rAuthor=x\x80yz=w\r"},
      {"OverlongFormsAreAccepted", "\xC1\x81uthor=a\r\xC0\x80Target=b\r"},
      {"CutOffSequencesAtLineEnds", "Author=\xE3\x81\rTarget=\xC3\r\xE3\r"},
      {"CommentWithEqualsAndLineWithoutEquals", "; Author=me\r;\rjust text\r\r"},
      {"LeadingBlankIsNeitherCommentNorMatch", " Author=x\r ;x=y\r"},
      {"EmptyKey", "=x\r=\r"},
      {"RepeatsOnLines2And5And9", "a\rTarget=1\rb\rc\rTarget=2\rd\re\rf\rTarget=3\r"},
      {"UnknownKeyTwice", "Nope=1\rNope=2\r"},
      {"SeveralEquals", "Author=a=b\rAuthor==\rTarget==\r"},
      {"LookAlikeKeysStayIgnored", "author=1\r Target =2\rD\xD0\xB0teTimeFormat=3\r"},
      {"LineThousandShowsFourDigits",
       Repeated("; filler\r", 998) + "Author=x\rAuthor=y\rTarget=z\r"},
      {"CompleteFile", CompleteLanguageFile()},
      {"JapaneseText", "Author=作者\r\nTarget=日本語のテキスト、①\r\nDateTimeFormat=é〜—\r\n"},
      {"LineLongerThan65536Bytes", "Author=" + std::string(70000, 'x') + "\rTarget=y\r"},
      {"MixedLineEnds", "Author=a\nTarget=b\r\nDateTimeFormat=c\r"},
      // More than a megabyte each of source, ignored and duplicate lines: the
      // reports keep them in temporary files until their turn comes.
      {"PanesLongerThanTheMemoryKeptForThem",
       "Author=a\r" + Repeated("Nope=1\rAuthor=b\r", 80000) + "Target=c\r"},
  };
  return Fixtures;
}

}  // namespace kestrine::testing
