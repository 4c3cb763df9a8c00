// A line that outgrows the memory a line may take waits in a temporary file
// and is read back a part at a time: sorted by its start, shown, quoted and
// held against the reference's text in parts. Every format must report it
// exactly as it reports the same line held whole. Here every line longer than
// a few bytes is such a line, and lines are long enough to be read back in
// several parts, with characters, conversions and blank runs across the cuts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "check/lint_check.h"
#include "check/reference_list.h"
#include "check/reference_texts.h"
#include "io/output_buffer.h"
#include "io/stream_sink.h"
#include "report/output_formats.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// More than one block of the temporary file, whatever the pieces.
constexpr std::size_t kPastABlock = 70000;
// Where the line's first part read back ends.
constexpr std::size_t kFirstCut = std::size_t{1} << 16;

// The start of a line, filled up so that what follows begins cutBefore bytes
// before the first cut.
std::string FilledUpTo(std::string start, std::size_t cutBefore) {
  start.resize(kFirstCut - cutBefore, 'x');
  return start;
}

const char kReferenceTexts[] =
    "Author=%d of %s\r\n"
    "Target=Size: %d bytes\r\n"
    "CS_Ok=OK\r\n"
    "CS_Cancel=\xE3\x80\x80"
    "Cancel \r\n";

// The same as it was: Target and CS_Ok have changed since, so their lines
// are stale.
const char kReferenceTextsWas[] =
    "Author=%d of %s\r\n"
    "Target=Size: %d\r\n"
    "CS_Ok=Okay\r\n";

std::string Report(const std::string& bytes, TOutputFormat format, const TReferenceList& reference,
                   const TReferenceTexts* texts, const TReferenceTexts* textsWas,
                   std::size_t heldLineLimit) {
  TReportSettings settings(reference);
  settings.Texts = texts;
  settings.TextsWas = textsWas;
  settings.Version = "0";
  settings.VersionLine = "kestrine-lint 0";
  std::ostringstream out;
  TStreamSink sink(out);
  TOutputBuffer buffer(sink);
  const auto report = MakeReport(format, buffer, settings);
  report->StartRun();
  const TLintInput input{"messages.test"};
  report->StartFile(input);
  TLinter linter(reference, settings.Texts, settings.TextsWas);
  linter.HoldLinesUpTo(heldLineLimit);
  // Pieces of a few bytes: no line lies whole in one, so each goes through
  // the path that may make it a long line.
  linter.Check(
      [&bytes](const TBlockSink& onBlock) {
        for (std::size_t at = 0; at < bytes.size(); at += 5) {
          onBlock(bytes.data() + at, std::min<std::size_t>(5, bytes.size() - at));
        }
      },
      *report);
  report->EndRun(1);
  buffer.Drain();
  return out.str();
}

std::string Report(const std::string& bytes, TOutputFormat format, bool withTexts,
                   std::size_t heldLineLimit) {
  static const TReferenceList reference = BuiltInReferenceList();
  static const TTempFile textsFile(kReferenceTexts, "messages.eng");
  static const TReferenceTexts texts(textsFile.Path(), reference);
  static const TTempFile textsWasFile(kReferenceTextsWas, "messages.eng.old");
  static const TReferenceTexts textsWas(textsWasFile.Path(), reference);
  return Report(bytes, format, reference, withTexts ? &texts : nullptr,
                withTexts ? &textsWas : nullptr, heldLineLimit);
}

TEST(LongLines, ReportAsTheSameLinesHeldWholeInEveryFormat) {
  const std::vector<std::pair<const char*, std::string>> rows{
      {"NamesTextsAndUnknownKeys",
       "Author=%s of %d\r\nTarget=Size: %d files\r\nNope=1\r\nAuthor=again\r\nCS_Ok=OK\r\n"},
      {"EmptyTextAndEdges",
       "Author=\r\nTarget= Size: %d bytes\r\nCS_Cancel=\xE3\x80\x80"
       "Cancel\r\n"},
      {"PositionalConversions", "Author=%2$s / %1$d\r\nTarget=%1$s bytes\r\n"},
      {"CommentsAndLinesWithoutEquals", ";Author=x\r\nplain words\r\n;\r\n\r\n"},
      {"ControlsQuotesAndBackslashes", "Author=\"%d\" of \\%s\x7F\r\nNo\"pe\\=\x7F\r\n"},
      {"OverlongEqualsBeforeTheEquals", "Target\xC0\xBDx=y\r\nCS_Ok\xC0\xBD\r\n"},
      {"NotShiftJisAndNotUtf8",
       "Author=caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xED\xA0\x80\xED\xB0\x80 \x80\xFF\r\n"
       "\xE6\x97\xA5\xE6\x9C\xAC=\xE3\x81\r\n"},
      {"LastLineUnfinished", "Target=%d\r\nAuthor=" + Repeated("x", kPastABlock)},
      {"JapaneseAcrossTheCuts", "Target=" + Repeated("\xE6\x97\xA5", kPastABlock / 3) + "%d\r\n"},
      {"ConversionsAcrossTheCuts",
       "Author=" + Repeated("%12$lld of %-+08.3f, ", kPastABlock / 20) + "\r\n"},
      {"UntranslatedAndLong", "CS_Ok=OK\r\nTarget=Size: %d bytes" + Repeated(" ", 3) + "\r\n"},
      {"BlankRunsAcrossTheCuts", "Target=" + Repeated("\xE3\x80\x80", kPastABlock / 3) +
                                     "Size: %d bytes" + Repeated(" \xC2\xA0", kPastABlock / 3) +
                                     "\r\n"},
      {"KeyLongerThanTheStartKept", Repeated("Key", kPastABlock / 3 + 30000) + "=x\r\n"},
      {"NoEqualsPastTheStartKept",
       Repeated("word ", kPastABlock) + "\r\n;" + Repeated("x", kPastABlock) + "=y\r\n"},
      {"ConversionCut", FilledUpTo("Author=", 3) + "%12$lld of %2$s\r\n"},
      {"ConversionCutAfterItsPercent", FilledUpTo("Author=", 1) + "%s of %d\r\n"},
      {"PercentsAtTheEnd",
       FilledUpTo("Author=", 1) + "%d of %s %\r\nTarget=" + Repeated("y", kFirstCut) + "%l\r\n"},
      {"CharacterCut", FilledUpTo("Target=", 1) + "\xE6\x97\xA5%d\r\n"},
      {"UnreadableCharacterCut", FilledUpTo("Target=", 2) + "\xF0\x9F\x98\x80%d\r\n"},
      {"EqualsAtTheCut", FilledUpTo("", 1) + "=%d\r\n"},
      {"WidthLongerThanAConversion", "Target=%" + Repeated("1", kPastABlock) + "d\r\n"},
  };
  for (const auto& [name, bytes] : rows) {
    for (const TOutputFormatRow& format : OutputFormats) {
      for (const bool withTexts : {false, true}) {
        const std::string held = Report(bytes, format.Format, withTexts, TLine::kMemoryLimit);
        const std::string readBack = Report(bytes, format.Format, withTexts, 8);
        EXPECT_EQ(readBack, held) << name << ", " << format.Name
                                  << (withTexts ? ", with texts" : "");
      }
    }
  }
}

// The reference translation and its former version are read as the checked
// file is: a text that waits in the temporary file is held against a line,
// quoted, found stale and written to the template as the same text held.
TEST(LongLines, ReferenceTextsReadBackReportAsTheSameTextsHeldInEveryFormat) {
  const std::string longWords = Repeated("Words of a title ", kPastABlock / 17);
  const std::string texts = std::string(kReferenceTexts) + "CS_Title=" + longWords + "\r\n" +
                            "DateTimeFormat=" + Repeated(" ", kPastABlock) + "%d" +
                            Repeated("\xE6\x97\xA5", kPastABlock / 3) + "%s" +
                            Repeated("\xE3\x80\x80", kPastABlock / 3) + "\r\n";
  const std::string textsWas =
      std::string(kReferenceTextsWas) + "CS_Title=" + longWords + "!\r\n" + "DateTimeFormat=%d\r\n";
  const TTempFile textsFile(texts, "messages.eng");
  const TTempFile textsWasFile(textsWas, "messages.eng.old");
  const TReferenceList reference = BuiltInReferenceList();
  const TReferenceTexts held(textsFile.Path(), reference);
  const TReferenceTexts heldWas(textsWasFile.Path(), reference);
  const TReferenceTexts readBack(textsFile.Path(), reference, 8);
  const TReferenceTexts readBackWas(textsWasFile.Path(), reference, 8);
  const std::vector<std::pair<const char*, std::string>> rows{
      {"Untranslated", "CS_Title=" + longWords + "\r\n"},
      {"StaleAndTranslated", "CS_Title=Mots\r\nAuthor=%d de %s\r\n"},
      {"OneWordLess", "CS_Title=" + longWords.substr(1) + "\r\n"},
      {"EdgesAndPlaceholders", "DateTimeFormat= %d\r\nTarget=%s\r\n"},
      {"SameEdgesAndPlaceholders", "DateTimeFormat=" + Repeated(" ", kPastABlock) + "%d%s" +
                                       Repeated("\xE3\x80\x80", kPastABlock / 3) + "\r\n"},
      {"OneBlankOtherAtTheEnd", "DateTimeFormat=" + Repeated(" ", kPastABlock) + "%d%s" +
                                    Repeated("\xE3\x80\x80", kPastABlock / 3 - 1) + " \r\n"},
      {"EmptyAndMissing", "DateTimeFormat=\r\n"},
  };
  for (const auto& [name, bytes] : rows) {
    for (const TOutputFormatRow& format : OutputFormats) {
      const std::string fromHeld =
          Report(bytes, format.Format, reference, &held, &heldWas, TLine::kMemoryLimit);
      const std::string fromReadBack =
          Report(bytes, format.Format, reference, &readBack, &readBackWas, TLine::kMemoryLimit);
      EXPECT_TRUE(fromReadBack == fromHeld) << name << ", " << format.Name;
    }
  }
}

// A key of the key list too long to hold goes by its start and the hash of
// the whole: the line that gives it conforms to it, however the line is
// read, and a line giving another key as long does not.
TEST(LongLines, AKeyListKeyTooLongToHoldIsGivenByTheLineThatGivesIt) {
  const std::string longKey = Repeated("Key", kPastABlock / 3 + 30000);
  const TTempFile keysFile("Author=x\r\n" + longKey + "=y\r\n", "messages.keys");
  const TReferenceList reference = ReadReferenceList(keysFile.Path());
  const struct {
    std::string Bytes;
    const char* Summary;
  } rows[] = {
      {longKey + "=z\r\nAuthor=a\r\n", ": 2 lines: 2 conformed, 0 missing, 0 ignored"},
      {longKey + "!=z\r\n", ": 1 line: 0 conformed, 2 missing, 1 ignored"},
      {longKey.substr(1) + "=z\r\n" + longKey + "=z\r\n" + longKey + "=z\r\n",
       ": 3 lines: 1 conformed, 1 missing, 1 ignored, 1 duplicate"},
  };
  for (const auto& row : rows) {
    for (const std::size_t heldLineLimit : {TLine::kMemoryLimit, std::size_t{8}}) {
      const std::string summary =
          Report(row.Bytes, TOutputFormat::Summary, reference, nullptr, nullptr, heldLineLimit);
      EXPECT_NE(summary.find(row.Summary), std::string::npos) << summary;
    }
  }
}

}  // namespace
}  // namespace kestrine::testing
