// The notes on raw bytes come out the same however the bytes arrive: whole
// lines take the word-at-a-time and whole-character paths, single bytes the
// byte-by-byte one.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "check/raw_line_hints.h"
#include "report/finding_words.h"

namespace kestrine::testing {
namespace {

struct TNote {
  std::int64_t Line = 0;
  std::int64_t Column = 0;
  std::string Message;
  bool operator==(const TNote& other) const {
    return Line == other.Line && Column == other.Column && Message == other.Message;
  }
};

void PrintTo(const TNote& note, std::ostream* out) {
  *out << note.Line << ":" << note.Column << ": " << note.Message;
}

// The notes on bytes, fed line by line in pieces of at most piece bytes.
std::vector<TNote> Notes(const std::string& bytes, std::size_t piece) {
  TNarrowCoverage coverage;
  TRawLineHints hints(coverage);
  std::vector<TNote> notes;
  const TFindingSink onFinding = [&](const TFindingView& finding) {
    notes.push_back({finding.Line.value_or(0), finding.Column.value_or(0), FindingWords(finding)});
  };
  std::int64_t lines = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = bytes.find('\r', start);
    const std::size_t stop = end == std::string::npos ? bytes.size() : end;
    for (std::size_t at = start; at < stop; at += piece) {
      hints.Feed(std::string_view(bytes).substr(at, std::min(piece, stop - at)));
    }
    if (end == std::string::npos) break;
    hints.EndLine(++lines, onFinding);
    start = end + 1;
  }
  hints.Finish(lines, bytes.size() - start, onFinding);
  return notes;
}

TEST(RawLineHints, NotesDoNotDependOnHowTheBytesArrive) {
  std::vector<std::string> texts = {
      "\xEF\xBB\xBF"
      "Author=\xE4\xBD\x9C\xE8\x80\x85\r\n",
      "Key=caf\xC3\xA9 \xE2\x82\xAC \xC5\x91 \xC3\x9F\r\n",         // not all in Shift-JIS
      "A=\xC0\x8A\xE0\x80\xBD\xED\xA0\x80\xEF\xBF\xBE\r",           // overlong, surrogate
      "B=\xE3\x81\r\xE3\x81\x82\xE3\r\xC3",                         // cut off at line ends
      "C=\xE3\x41\x42\xF0\x9F\x98\x80\xF8\x80\x80\x80\x80\r\n",     // broken, four bytes
      "D=\t\x01\x7F\xE3\x81\x82x\n\rE=\xC2\xA0\xC2\xA7\xCE\xB1\r",  // control bytes, LF alone
  };
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) {
    std::string text;
    // Mostly the bytes that matter: ASCII, CR, LF, and UTF-8 lead and trail bytes.
    const char kBytes[] = "a=;\r\n\t\xC3\xA9\xE3\x81\x82\xED\xA0\xC0\x80\xBF\xF0\xFF";
    for (int k = 0; k < 64; ++k) text += kBytes[random() % (sizeof kBytes - 1)];
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const std::vector<TNote> byByte = Notes(text, 1);
    EXPECT_EQ(Notes(text, text.size() + 1), byByte) << text;
    EXPECT_EQ(Notes(text, 5), byByte) << text;
  }
  // The fixed rows hold notes at all, so the comparison compares something.
  EXPECT_FALSE(Notes(texts[1], 1).empty());
  EXPECT_FALSE(Notes(texts[2], 1).empty());
}

}  // namespace
}  // namespace kestrine::testing
