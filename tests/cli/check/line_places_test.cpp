// What the check says it read of each line: where the line, its key and its
// text lie in the file, the key as it read it, and the edits its findings
// carry. The same whether the bytes come in one block or a byte at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/lint_check.h"
#include "check/reference_list.h"
#include "lint_fixtures.h"

namespace kestrine::testing {
namespace {

std::string SpanText(const std::optional<TByteSpan>& span) {
  if (!span) return "-";
  return std::to_string(span->From) + ":" + std::to_string(span->To);
}

// Each line as "FROM:TO KEY KEYSPAN TEXTSPAN", with "+lf" when a line feed
// follows its carriage return, and each edit as "FROM:TO>BYTES".
class TPlaces : public TLintSink {
 public:
  bool WantsPlaces() const override { return true; }
  void OnLineRead(const TLineRead& line) override {
    std::string text = SpanText(line.Bytes) + (line.LineFeedAfter ? "+lf " : " ");
    text += line.Key ? std::string(line.Key->Text) : "-";
    Lines.push_back(text + " " + SpanText(line.KeyBytes) + " " + SpanText(line.TextBytes));
  }
  void OnFinding(const TFindingView& finding) override {
    if (finding.Edit && finding.Kind != TFindingKind::Missing) {
      Edits.push_back(SpanText(finding.Edit->Replaced) + ">" + std::string(finding.Edit->Bytes));
    }
  }
  void OnEnd(const TItems&, const TLintSummary&) override {}

  std::vector<std::string> Lines, Edits;
};

TPlaces Read(const std::string& bytes, std::size_t piece) {
  static const TReferenceList reference = BuiltInReferenceList();
  TPlaces places;
  TLinter(reference).Check(
      [&](const TBlockSink& onBlock) {
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
          onBlock(bytes.data() + at, std::min(piece, bytes.size() - at));
        }
      },
      places);
  return places;
}

struct TCase {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Lines;
  std::vector<std::string> Edits;
};

TEST(LintPlaces, TheCheckSaysWhereEachLineKeyAndTextLie) {
  const std::vector<TCase> cases = {
      {"CR LF: the line feed begins the next line's bytes, not its key",
       "Author=a\r\nAuthor=b\r",
       {"0:8+lf Author 0:6 7:8", "9:18 Author 10:16 17:18"},
       {"10:19>"}},
      {"a tab in the key is dropped from it, not from its bytes",
       "Setup_\tOKBtn=OK\r",
       {"0:15 Setup_OKBtn 0:12 13:15"},
       {}},
      {"an overlong form of \"=\" ends the key",
       "Target\xC0\xBDx=y\r",
       {"0:11 Target 0:6 8:11"},
       {}},
      {"an ASCII start before an overlong \"=\"", "AB\xC0\xBDx=y\r", {"0:7 AB 0:2 4:7"}, {}},
      {"a broken sequence swallows the \"=\" after it", "K\xE3=ab=c\r", {"0:7 K?b 0:5 6:7"}, {}},
      {"a comment and a line without \"=\" give no key",
       ";A=1\rplain\r",
       {"0:4 - - -", "5:10 - - -"},
       {}},
      {"a repeated last line goes with its CR",
       "Author=a\rAuthor=b\r",
       {"0:8 Author 0:6 7:8", "9:17 Author 9:15 16:17"},
       {"9:18>"}},
      {"a look-alike's key becomes the name", "author=x\r", {"0:8 author 0:6 7:8"}, {"0:6>Author"}},
  };
  for (const TCase& test : cases) {
    for (const std::size_t piece : {test.Bytes.size(), std::size_t{1}, std::size_t{2}}) {
      SCOPED_TRACE(std::string(test.Name) + ", in pieces of " + std::to_string(piece));
      const TPlaces places = Read(test.Bytes, piece);
      EXPECT_EQ(places.Lines, test.Lines);
      EXPECT_EQ(places.Edits, test.Edits);
    }
  }
}

}  // namespace
}  // namespace kestrine::testing
