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

std::string Report(const std::string& bytes, TOutputFormat format, bool withTexts,
                   std::size_t heldLineLimit) {
  static const TReferenceList reference = BuiltInReferenceList();
  static const TTempFile textsFile(kReferenceTexts, "messages.eng");
  static const TReferenceTexts texts(textsFile.Path(), reference);
  static const TTempFile textsWasFile(kReferenceTextsWas, "messages.eng.old");
  static const TReferenceTexts textsWas(textsWasFile.Path(), reference);
  TReportSettings settings(reference);
  settings.Texts = withTexts ? &texts : nullptr;
  settings.TextsWas = withTexts ? &textsWas : nullptr;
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

}  // namespace
}  // namespace kestrine::testing
