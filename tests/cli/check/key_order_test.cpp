// Putting a file's keys in order loses nothing, for files of every mix: each
// line of the file is a line of the result (a last line without an end may
// gain one), a second pass changes nothing, and the findings are the file's
// own but for the missing keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "check/key_order.h"
#include "check/lint_check.h"
#include "check/reference_list.h"
#include "test_random.h"

namespace kestrine::testing {
namespace {

const std::vector<std::string> kKeys = {"Alpha_Key", "Bravo_Key", "Charlie_Key", "Delta_Key",
                                        "Echo_Key"};

// The findings of a file, by what they are and the key they are on, their
// lines aside: lines move.
class TFindingKeys : public TLintSink {
 public:
  void OnFinding(const TFindingView& finding) override {
    // The notes on the file's line ends aside: an unfinished last line gains
    // an end, and a line that ends in CR alone in a file of CR LF is let pass
    // as the last line, not elsewhere.
    switch (finding.Id) {
      case TFindingId::UnreadBytes:
      case TFindingId::NoCarriageReturn:
      case TFindingId::OnlyLineFeeds:
      case TFindingId::MixedLineEnds:
      case TFindingId::MixedLineEndsWithLineFeeds:
        return;
      default:
        break;
    }
    ++Seen[{finding.Id, finding.Args.Key ? std::string(finding.Args.Key->Text) : ""}];
  }
  void OnEnd(const TItems&, const TLintSummary&) override {}

  std::map<std::pair<TFindingId, std::string>, int> Seen;
};

std::string Line(TTestRandom& random, std::vector<std::string>& unused) {
  switch (random.Next() % 9) {
    case 0:
      return "; a comment";
    case 1:
      return "";
    case 2:
      return " ; no comment";
    case 3:
      return "no key here";
    case 4:
      return "Zulu_Other_" + std::to_string(random.Next() % 3) + "=z";
    case 5:
      return "=empty key";
    case 6:
      return "Zulu\x01_Control=\x82\xA0\xFF";
    default:
      break;
  }
  if (unused.empty()) return "; no key left";
  const std::size_t pick = random.Next() % unused.size();
  std::string line = unused[pick] + "=" + std::string(random.Next() % 3, 'x') + "\t\xE3\x81\x82";
  unused.erase(unused.begin() + static_cast<std::ptrdiff_t>(pick));
  return line;
}

std::string GeneratedFile(TTestRandom& random) {
  std::vector<std::string> unused = kKeys;
  std::string file;
  const unsigned lines = random.Next() % 12;
  for (unsigned i = 0; i < lines; ++i) {
    file += Line(random, unused);
    const bool last = i + 1 == lines;
    const unsigned end = random.Next() % (last ? 3 : 2);
    file += end == 0 ? "\r\n" : end == 1 ? "\r" : "";
  }
  return file;
}

// The file's lines, each with its end; the last may have none.
std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\r', at);
    end = end == std::string::npos ? bytes.size() : end + 1;
    if (end < bytes.size() && bytes[end] == '\n' && bytes[end - 1] == '\r') ++end;
    lines.push_back(bytes.substr(at, end - at));
    at = end;
  }
  return lines;
}

struct TPass {
  std::string Result;
  bool Repeated = false;
};

TPass Pass(const std::string& bytes, std::size_t piece) {
  const TReferenceList reference{{kKeys.begin(), kKeys.end()}, std::nullopt};
  TLinter linter(reference);
  const TKeyOrderPlan plan = KeyOrderPlan(linter, nullptr, [&](const TBlockSink& onBlock) {
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      onBlock(bytes.data() + at, std::min(piece, bytes.size() - at));
    }
  });
  TPass pass;
  pass.Repeated = plan.Repeated.has_value();
  const TRewrite rewrite{plan.Size, ReaderOf(bytes), plan.Edits, plan.LineEnd};
  ForEachRewrittenPart(rewrite, [&pass](std::string_view part) { pass.Result.append(part); });
  return pass;
}

std::map<std::pair<TFindingId, std::string>, int> FindingsOf(const std::string& bytes) {
  const TReferenceList reference{{kKeys.begin(), kKeys.end()}, std::nullopt};
  TFindingKeys findings;
  TLinter(reference).Check(
      [&bytes](const TBlockSink& onBlock) {
        if (!bytes.empty()) onBlock(bytes.data(), bytes.size());
      },
      findings);
  return findings.Seen;
}

// The bytes with their last line ended, and so read by the check.
std::string Ended(const std::string& bytes) {
  return bytes.empty() || bytes.back() == '\r' || bytes.back() == '\n' ? bytes : bytes + "\r";
}

TEST(KeyOrder, LosesNothingInGeneratedFiles) {
  TTestRandom random(20261218);
  for (int round = 0; round < 400; ++round) {
    const std::string file = GeneratedFile(random);
    SCOPED_TRACE("round " + std::to_string(round) + ": " + ::testing::PrintToString(file));
    const std::size_t piece = 1 + random.Next() % 16;
    const TPass first = Pass(file, piece);
    ASSERT_FALSE(first.Repeated);

    std::vector<std::string> left = LinesOf(first.Result);
    const std::vector<std::string> lines = LinesOf(file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      auto found = std::find(left.begin(), left.end(), lines[i]);
      const bool unended =
          i + 1 == lines.size() && lines[i].back() != '\r' && lines[i].back() != '\n';
      for (const char* end : {"\r", "\r\n"}) {
        if (found == left.end() && unended)
          found = std::find(left.begin(), left.end(), lines[i] + end);
      }
      ASSERT_NE(found, left.end()) << "lost: " << ::testing::PrintToString(lines[i]) << " in "
                                   << ::testing::PrintToString(first.Result);
      left.erase(found);
    }

    EXPECT_EQ(Pass(first.Result, piece).Result, first.Result) << "a second pass changes it";

    auto expected = FindingsOf(Ended(file));
    for (auto it = expected.begin(); it != expected.end();) {
      it = it->first.first == TFindingId::MissingKey ? expected.erase(it) : std::next(it);
    }
    EXPECT_EQ(FindingsOf(Ended(first.Result)), expected);
  }
}

}  // namespace
}  // namespace kestrine::testing
