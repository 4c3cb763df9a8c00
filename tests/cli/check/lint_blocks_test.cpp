// A line that lies whole in a read block is found in one pass and taken as it
// is; one cut across blocks, or holding a control byte, goes through the
// splitter and the byte-by-byte notes. Both ways give the same report: the
// same bytes fed in one block, and a byte at a time (where no line lies whole
// in a block), report the same findings, notes, panes and counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "check/lint_check.h"
#include "check/reference_list.h"
#include "io/output_buffer.h"
#include "io/stream_sink.h"
#include "lint_fixtures.h"
#include "report/json_report.h"
#include "report/text_report.h"
#include "test_random.h"

namespace kestrine::testing {
namespace {

// The bytes handed over in pieces of at most piece bytes.
TBlockSource Pieces(const std::string& bytes, std::size_t piece) {
  return [&bytes, piece](const TBlockSink& onBlock) {
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      onBlock(bytes.data() + at, std::min(piece, bytes.size() - at));
    }
  };
}

struct TReports {
  std::string Text, Json;
};

TReports Reports(const std::string& bytes, std::size_t piece) {
  static const TReferenceList reference = BuiltInReferenceList();
  TReports reports;
  {
    std::ostringstream out;
    TStreamSink sink(out);
    TOutputBuffer buffer(sink);
    const TReportSettings settings(reference);
    TTextReport report(buffer, settings);
    report.StartFile(TLintInput{"messages.test"});
    TLinter(reference).Check(Pieces(bytes, piece), report);
    buffer.Drain();
    reports.Text = out.str();
  }
  std::ostringstream out;
  TStreamSink sink(out);
  TOutputBuffer buffer(sink);
  const TReportSettings settings(reference);
  TJsonReport json(buffer, settings);
  json.StartRun();
  json.StartFile(TLintInput{"messages.test"});
  TLinter(reference).Check(Pieces(bytes, piece), json);
  json.EndRun(0);
  buffer.Drain();
  reports.Json = out.str();
  return reports;
}

void ExpectSameReportsInAnyPieces(const std::string& bytes, const std::string& name) {
  const TReports whole = Reports(bytes, bytes.size() + 1);
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
    const TReports pieces = Reports(bytes, piece);
    EXPECT_EQ(pieces.Text, whole.Text) << name << ", pieces of " << piece;
    EXPECT_EQ(pieces.Json, whole.Json) << name << ", pieces of " << piece;
  }
}

TEST(LintBlocks, TheEdgeCaseFilesReportTheSameInAnyPieces) {
  for (const TLintFixture& fixture : PaneFixtures()) {
    ExpectSameReportsInAnyPieces(fixture.Bytes, fixture.Name);
  }
}

// Lines that come near the one-pass path's edges: a line feed after a
// carriage return and one that follows none, a control byte or DEL at every
// kind of place, the key's end before and after the first non-ASCII byte,
// characters that narrow text lacks or that are not UTF-8, a byte-order mark,
// repeats of names and of unknown keys.
TEST(LintBlocks, LinesAtThePathsEdgesReportTheSame) {
  const std::vector<std::pair<const char*, std::string>> rows{
      {"ByteOrderMarkThenNames", "\xEF\xBB\xBFTarget=x\r\nAuthor=y\r\nAuthor=z\r\n"},
      {"LineFeedAloneBetweenLines", "Author=a\r\n\nTarget=b\r\nAuthor=c\rTarget=d\n\r"},
      {"ControlBytesAndDel", "Author=a\tb\r\nTar\x7Fget=c\r\n\x01Target=d\r\nAuthor\x7F=e\r\n"},
      {"JapaneseBeforeAndAfterTheKey",
       "\xE9\x8D\xB5=a\r\nAuthor=\xE6\x97\xA5\xE6\x9C\xAC\r\nAuthor=\xE6\x97\xA5\r\n"},
      {"NotInShiftJisOrNotUtf8",
       "Author=caf\xC3\xA9\r\nTarget=\xC0\xBD\r\n\xC0\xBD=x\r\nK=\xF0\x9F\x98\x80\r\nA="
       "\xE3\x81\r\n"},
      {"OverlongEqualsMakesAKey", "Author\xC0\xBDx\r\nTarget\xC0\xBD\r\n"},
      {"NoEqualsButJapanese", "\xE6\x97\xA5\xE6\x9C\xAC\r\n;\xE6\x97\xA5=x\r\n"},
      {"RepeatsOfNamesAndUnknownKeys",
       "Author=a\r\nNope=1\r\nAuthor=b\r\nTarget=c\r\nNope=2\r\nTarget=d\r\nAuthor=e\r\n"},
      {"LastLineUnfinished", "Author=a\r\nTarget=b"},
      {"CarriageReturnsAlone", "\r\r\rAuthor=a\r\r"},
  };
  for (const auto& [name, bytes] : rows) ExpectSameReportsInAnyPieces(bytes, name);
}

TEST(LintBlocks, RandomFilesReportTheSameInAnyPieces) {
  const std::vector<std::string> pieces{"Author",
                                        "Target",
                                        "Nope",
                                        "=",
                                        "=",
                                        "\r",
                                        "\r\n",
                                        "\r\n",
                                        "\n",
                                        "\t",
                                        ";",
                                        " ",
                                        "\x7F",
                                        "text",
                                        "\xE6\x97\xA5",
                                        "\xC3\xA9",
                                        "\xC0\xBD",
                                        "\xE3\x81",
                                        "\xF0\x9F\x98\x80",
                                        "\xEF\xBB\xBF",
                                        "\x80",
                                        "\x01"};
  TTestRandom random(42);
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    const std::size_t count = random.Next() % 60;
    for (std::size_t i = 0; i < count; ++i) bytes += pieces[random.Next() % pieces.size()];
    ExpectSameReportsInAnyPieces(bytes, "round " + std::to_string(round));
  }
}

}  // namespace
}  // namespace kestrine::testing
