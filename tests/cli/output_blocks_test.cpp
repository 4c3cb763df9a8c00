// kestrine-lint's output leaves in whole blocks that never end inside a UTF-8
// character.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "output_sink.h"
#include "sink_stream_buffer.h"
#include "utf8_blocks.h"

namespace kestrine {
namespace {

// Whole is a count of bytes, not characters: how much of Text may be handed on now.
struct TPrefixCase {
  const char* Name;
  std::string Text;
  std::size_t Whole;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in its messages;
// without it the struct would be dumped as raw bytes.
void PrintTo(const TPrefixCase& c, std::ostream* out) {
  *out << c.Name;
}

class WholeCharactersPrefixTest : public ::testing::TestWithParam<TPrefixCase> {};

TEST_P(WholeCharactersPrefixTest, HoldsBackOnlyAnUnfinishedCharacter) {
  EXPECT_EQ(WholeCharactersPrefix(GetParam().Text), GetParam().Whole);
}

// Bytes are held back only while later ones could still complete the last character: "ab\xE6\x97"
// gives 2, as one more byte may come. Malformed input counts as whole, since waiting cannot mend
// it: in "\xE6z" the z has already broken the sequence, so the answer is 2 and not 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, WholeCharactersPrefixTest,
    ::testing::Values(TPrefixCase{"Empty", "", 0}, TPrefixCase{"Ascii", "ab\n", 3},
                      TPrefixCase{"TwoBytesWhole", "a\xC3\xBC", 3},
                      TPrefixCase{"TwoBytesCutAfterTheLead", "a\xC3", 1},
                      TPrefixCase{"ThreeBytesCutAfterOne", "ab\xE6", 2},
                      TPrefixCase{"ThreeBytesCutAfterTwo", "ab\xE6\x97", 2},
                      TPrefixCase{"ThreeBytesWhole", "ab\xE6\x97\xA5", 5},
                      TPrefixCase{"FourBytesCutAfterThree", "\xF0\x9F\x98", 0},
                      TPrefixCase{"FourBytesWhole", "\xF0\x9F\x98\x80", 4},
                      TPrefixCase{"LeadFollowedByAsciiNeverFinishes", "\xE6z", 2},
                      TPrefixCase{"StrayContinuationBytesAreKept", "a\x80\x80\x80", 4},
                      TPrefixCase{"ByteThatLeadsNothingIsKept", "a\xFF", 2},
                      TPrefixCase{"TooManyContinuationsAreKept", "\xC3\xBC\xBC", 3}),
    [](const auto& info) { return std::string(info.param.Name); });

// Every cut of a text of 1- to 4-byte characters: the prefix ends exactly at
// the last character boundary at or before the cut.
TEST(WholeCharactersPrefix, EndsAtTheLastBoundaryOfEveryCut) {
  const std::vector<std::string> characters = {
      "a", "\xC3\xBC", "\xE2\x82\xAC", "\xE6\x97\xA5", "\xF0\x9F\x98\x80", "\n"};
  std::string text;
  // Starts with 0, so that the empty cut has a boundary too.
  std::vector<std::size_t> boundaries = {0};
  for (int round = 0; round < 3; ++round) {
    for (const std::string& character : characters) {
      text += character;
      boundaries.push_back(text.size());
    }
  }
  std::size_t last = 0;
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    // Cuts only grow, so the last boundary met is the nearest one at or before the cut. After "a"
    // and a 2-byte character the boundaries are 0, 1 and 3; cut 2 falls inside that character and
    // last stays 1.
    if (std::find(boundaries.begin(), boundaries.end(), cut) != boundaries.end()) last = cut;
    EXPECT_EQ(WholeCharactersPrefix(std::string_view(text).substr(0, cut)), last) << "cut " << cut;
  }
}

// Keeps a copy of each block in the order it comes, and records a block even when it then refuses
// it.
class TRecordingSink : public TOutputSink {
 public:
  bool Write(std::string_view utf8) override {
    Blocks.emplace_back(utf8);
    return !Refuse;
  }
  std::vector<std::string> Blocks;
  bool Refuse = false;
};

TEST(SinkStreamBuffer, GathersSmallWritesIntoBlocksOfItsSize) {
  TRecordingSink sink;
  {
    // The inner scope ends the buffer while the sink is still alive, so the last check can see
    // what its destructor hands over.
    TSinkStreamBuffer buffer(sink, 8);
    std::ostream out(&buffer);
    out << "abc" << 'd' << "efgh"
        << "ij";
    // The first three writes make exactly 8 bytes, which leave without a flush; "ij" is still
    // held.
    EXPECT_EQ(sink.Blocks, std::vector<std::string>{"abcdefgh"}) << "a full block goes at once";
    out.flush();
    EXPECT_EQ(sink.Blocks, (std::vector<std::string>{"abcdefgh", "ij"}));
    out << "k";
    out.flush();
    out.flush();
    EXPECT_EQ(sink.Blocks.back(), "k") << "an empty block is never handed over";
    EXPECT_EQ(sink.Blocks.size(), 3u);
    out << "rest";
  }
  EXPECT_EQ(sink.Blocks.back(), "rest") << "what is held goes out when the buffer ends";
}

// The held "ab" has to leave before the ten x's, or the output would change order. The large write
// is not cut into blocks of 4.
TEST(SinkStreamBuffer, HandsAWriteLargerThanTheBlockOverWholeAfterWhatItHolds) {
  TRecordingSink sink;
  TSinkStreamBuffer buffer(sink, 4);
  std::ostream out(&buffer);
  out << "ab" << std::string(10, 'x') << "c";
  out.flush();
  EXPECT_EQ(sink.Blocks, (std::vector<std::string>{"ab", std::string(10, 'x'), "c"}));
}

TEST(SinkStreamBuffer, ARefusedBlockFailsTheStream) {
  TRecordingSink sink;
  sink.Refuse = true;
  TSinkStreamBuffer buffer(sink, 4);
  std::ostream out(&buffer);
  out << "ab";
  EXPECT_TRUE(out.good()) << "nothing has been handed over yet";
  // Two bytes fit in the block of 4, so the refusal shows only when the flush reaches the sink.
  out.flush();
  EXPECT_TRUE(out.bad());

  // A second stream on the same buffer starts with a clear state, as the bad bit stays set on the
  // first. Its write exceeds the block, so it fails without any flush.
  std::ostream large(&buffer);
  large << std::string(10, 'x');
  EXPECT_TRUE(large.bad());
}

}  // namespace
}  // namespace kestrine
