// kestrine-lint's output leaves in whole blocks, and a console's blocks never
// end inside a UTF-8 character.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "io/output_buffer.h"
#include "io/output_sink.h"
#include "io/utf8_blocks.h"

namespace kestrine {
namespace {

struct TPrefixCase {
  const char* Name;
  std::string Text;
  // The number of leading bytes that can go out now; the remainder waits for the rest of its
  // character.
  std::size_t Whole;
};

void PrintTo(const TPrefixCase& c, std::ostream* out) {
  *out << c.Name;
}

class WholeCharactersPrefixTest : public ::testing::TestWithParam<TPrefixCase> {};

TEST_P(WholeCharactersPrefixTest, HoldsBackOnlyAnUnfinishedCharacter) {
  EXPECT_EQ(WholeCharactersPrefix(GetParam().Text), GetParam().Whole);
}

// In "ab\xE6\x97" the lead byte announces three bytes and only two are there, so the prefix stops
// at 2. Bytes are held back only while more input could still complete them. In "\xE6z" the z can
// never continue the character, so both bytes go out, as waiting would hold them for good.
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
  // Starts with 0, the answer for the empty cut and for a text whose first character is
  // unfinished.
  std::vector<std::size_t> boundaries = {0};
  // Each round adds 1 + 2 + 3 + 3 + 4 + 1 = 14 bytes, 42 in all.
  for (int round = 0; round < 3; ++round) {
    for (const std::string& character : characters) {
      text += character;
      boundaries.push_back(text.size());
    }
  }
  std::size_t last = 0;
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    // Boundaries begin 0, 1, 3, so a cut at 2 falls inside the two-byte character and last stays
    // 1. The loop includes text.size(), where nothing is held back.
    if (std::find(boundaries.begin(), boundaries.end(), cut) != boundaries.end()) last = cut;
    EXPECT_EQ(WholeCharactersPrefix(std::string_view(text).substr(0, cut)), last) << "cut " << cut;
  }
}

// Keeps each block as it was handed over, even one it refuses, so tests can see both the contents
// and the number of calls.
class TRecordingSink : public TOutputSink {
 public:
  bool Write(std::string_view utf8) override {
    Blocks.emplace_back(utf8);
    return !Refuse;
  }
  std::vector<std::string> Blocks;
  bool Refuse = false;
};

TEST(OutputBuffer, GathersSmallWritesIntoBlocks) {
  TRecordingSink sink;
  // With the "ab" before it this fills a block exactly, and the 'c' then takes the record one byte
  // past it.
  const std::string block(TOutputBuffer::kBlockSize - 2, 'x');
  {
    TOutputBuffer out(sink);
    out.Append("ab");
    out.EndRecord();
    EXPECT_TRUE(sink.Blocks.empty()) << "less than a block waits";
    out.Append(block);
    out.Put('c');
    EXPECT_TRUE(sink.Blocks.empty()) << "nothing goes out inside a record";
    out.EndRecord();
    EXPECT_EQ(sink.Blocks, std::vector<std::string>{"ab" + block + "c"})
        << "a full block goes at the end of its record";
    out.Append("ij");
    out.Drain();
    EXPECT_EQ(sink.Blocks.back(), "ij");
    out.Drain();
    EXPECT_EQ(sink.Blocks.size(), 2u) << "an empty block is never handed over";
    // Left undrained on purpose: the buffer is destroyed at the end of this scope, and the check
    // after it expects no third block.
    out.Append("rest");
  }
  EXPECT_EQ(sink.Blocks.size(), 2u) << "what is held goes out only when drained";
}

TEST(OutputBuffer, HandsARecordLargerThanTheBlockOverWhole) {
  TRecordingSink sink;
  TOutputBuffer out(sink);
  // Three blocks' worth in one Append, in the middle of a record. It must come out joined with the
  // pieces around it, as a record is never split.
  const std::string large(3 * TOutputBuffer::kBlockSize, 'x');
  out.Append("ab");
  out.Append(large);
  out.Append("c");
  out.EndRecord();
  EXPECT_EQ(sink.Blocks, std::vector<std::string>{"ab" + large + "c"});
}

TEST(OutputBuffer, ARefusedBlockThrowsWithWhatWasWrittenTo) {
  TRecordingSink sink;
  sink.Refuse = true;
  // The second argument names the destination and turns up in the error's text.
  TOutputBuffer out(sink, "the report");
  out.Append("ab");
  out.EndRecord();
  // The sink records refused blocks too, so an empty list shows that EndRecord did not call it for
  // two bytes.
  EXPECT_TRUE(sink.Blocks.empty()) << "nothing has been handed over yet";
  try {
    out.Drain();
    FAIL() << "a refused block passed";
  } catch (const TOutputError& error) {
    // Finding the words at position 0 with rfind tests only how the message starts, so anything
    // may follow them.
    EXPECT_EQ(std::string(error.what()).rfind("Cannot write the report", 0), 0u) << error.what();
  }
}

}  // namespace
}  // namespace kestrine
