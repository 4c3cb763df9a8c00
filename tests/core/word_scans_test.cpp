// The reader looks at eight bytes at a time where it can; these tests hold its
// answers to those of a plain byte-by-byte walk, with the byte that matters at
// every place within a word and lines cut across the blocks they arrive in.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ascii.h"
#include "line_splitter.h"
#include "test_random.h"
#include "utf8_decoder.h"

namespace kestrine {
namespace {

using testing::TTestRandom;

// Lengths 0 to 20 cover the empty text, texts shorter than a word, exactly one and two words of
// eight bytes, and tails of several sizes after them.
TEST(IsAscii, FindsAHighByteAtEveryPlace) {
  for (std::size_t length = 0; length <= 20; ++length) {
    const std::string plain(length, 'a');
    EXPECT_TRUE(IsAscii(plain)) << length;
    for (std::size_t at = 0; at < length; ++at) {
      // 0x80 and 0xFF are the lowest and the highest byte outside ASCII.
      for (const char high : {'\x80', '\xFF', '\xE3'}) {
        std::string text = plain;
        text[at] = high;
        EXPECT_FALSE(IsAscii(text)) << "length " << length << ", high byte at " << at;
      }
    }
  }
  // The length is given because the text holds a zero byte, at which a C string would end. 0x7F is
  // the highest ASCII byte.
  EXPECT_TRUE(IsAscii(std::string("\x7F\x01\x00 ~", 5)));
}

// The splitter's rules, one byte at a time.
std::vector<std::string> SplitByteByByte(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (const char byte : bytes) {
    if (byte == '\r') {
      lines.push_back(line);
      line.clear();
    } else if (static_cast<unsigned char>(byte) >= 0x20) {
      line += byte;
    }
  }
  // What follows the last carriage return is not a line and is left out: "a\tb\r\ncd" gives only
  // "ab".
  return lines;
}

// One splitter takes all the blocks, so a line cut by a block's end has to be carried over to the
// next Feed. With blocks of 8, 20 bytes arrive as 8, 8 and 4.
std::vector<std::string> SplitInBlocks(const std::string& bytes, std::size_t blockSize) {
  std::vector<std::string> lines;
  TLineSplitter splitter;
  for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
    const std::size_t count = std::min(blockSize, bytes.size() - at);
    splitter.Feed(bytes.data() + at, count,
                  [&](std::string_view line) { lines.emplace_back(line); });
  }
  return lines;
}

TEST(TLineSplitter, AgreesWithAByteByByteWalk) {
  // Mostly kept bytes, with every kind of byte below 0x20 among them.
  TTestRandom random(12345);
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    const unsigned length = random.Next() % 300;
    for (unsigned i = 0; i < length; ++i) {
      const unsigned pick = random.Next() % 100;
      // 8 in 100 bytes are carriage returns, 6 are drawn from below 0x20, and the rest from 0x20
      // to 0xFF.
      bytes += pick < 8    ? '\r'
               : pick < 14 ? static_cast<char>(random.Next() % 0x20)
                           : static_cast<char>(0x20 + random.Next() % 0xE0);
    }
    // Blocks of one byte, around the eight of a word, and one block that takes everything.
    for (const std::size_t blockSize : {std::size_t{1}, std::size_t{7}, std::size_t{8},
                                        std::size_t{9}, std::size_t{64}, bytes.size() + 1}) {
      ASSERT_EQ(SplitInBlocks(bytes, blockSize), SplitByteByByte(bytes))
          << "round " << round << ", blocks of " << blockSize;
    }
  }
}

// Whole lines taken in one pass where they can be, the splitter taking the
// rest a carriage return at a time, as the command-line check reads.
std::vector<std::string> SplitWholeLinesFirst(const std::string& bytes) {
  std::vector<std::string> lines;
  TLineSplitter splitter;
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  while (at != end) {
    TWholeLine line;
    // A whole line may be taken only while the splitter holds no part of one; otherwise the part
    // it holds would be lost from the line's start.
    if (splitter.Unfinished().empty() && FindWholeLine(at, end, line)) {
      std::size_t firstHigh = 0;
      while (firstHigh < line.Raw.size() &&
             static_cast<unsigned char>(line.Raw[firstHigh]) < 0x80) {
        ++firstHigh;
      }
      EXPECT_EQ(line.AsciiPrefix, firstHigh) << line.Raw;
      lines.emplace_back(line.Raw);
      // Bytes stops before the carriage return, so one more byte is stepped over.
      at = line.Bytes.data() + line.Bytes.size() + 1;
      continue;
    }
    // Feeds up to and including the next carriage return, so that the splitter is empty again and
    // the next line can be tried whole. Without one, the rest goes in and the loop ends.
    const auto* lineEnd = static_cast<const char*>(std::memchr(at, '\r', end - at));
    const char* next = lineEnd ? lineEnd + 1 : end;
    splitter.Feed(at, static_cast<std::size_t>(next - at),
                  [&](std::string_view raw) { lines.emplace_back(raw); });
    at = next;
  }
  return lines;
}

TEST(FindWholeLine, AgreesWithAByteByByteWalk) {
  TTestRandom random(777);
  for (int round = 0; round < 500; ++round) {
    std::string bytes;
    const unsigned length = random.Next() % 200;
    for (unsigned i = 0; i < length; ++i) {
      const unsigned pick = random.Next() % 100;
      // Line feeds and bytes from 0x80 up have shares of their own, so that lines with dropped
      // bytes and lines with a short ASCII prefix both come up often.
      bytes += pick < 8    ? '\r'
               : pick < 12 ? '\n'
               : pick < 14 ? static_cast<char>(random.Next() % 0x20)
               : pick < 24 ? static_cast<char>(0x80 + random.Next() % 0x80)
                           : static_cast<char>(0x20 + random.Next() % 0x60);
    }
    ASSERT_EQ(SplitWholeLinesFirst(bytes), SplitByteByByte(bytes)) << "round " << round;
  }
}

TEST(FindWholeLine, FindsTheFirstNonAsciiByteAtEveryPlaceInAWord) {
  // 19 bytes are two words and a tail of three. The line feed put in front is dropped from the
  // line, so it is missing from what is expected.
  for (std::size_t at = 0; at < 19; ++at) {
    std::string line(19, 'k');
    line[at] = '\xE3';
    std::vector<std::string> expected{line};
    EXPECT_EQ(SplitWholeLinesFirst("\n" + line + "\r"), expected) << at;
  }
}

TEST(TLineSplitter, EndsALineAtEveryPlaceInAWord) {
  for (std::size_t at = 0; at < 17; ++at) {
    std::string bytes(17, 'k');
    bytes[at] = '\r';
    // With the carriage return at 5, the line is five letters; the letters after it are never
    // ended and do not appear.
    const std::vector<std::string> expected{std::string(at, 'k')};
    EXPECT_EQ(SplitInBlocks(bytes, bytes.size()), expected) << at;
    // The tab is dropped wherever it stands, leaving 16 of the 17 bytes.
    bytes[at] = '\t';
    EXPECT_EQ(SplitInBlocks(bytes + "\r", bytes.size() + 1),
              std::vector<std::string>{std::string(16, 'k')})
        << at;
  }
}

TEST(DecodeLineInto, ReusesTheBufferWithoutLeftovers) {
  std::u16string units;
  // The longer text goes first: units left over from it would show after the two of the next line.
  DecodeLineInto("a long line of text \xE3\x81\x82", units);
  DecodeLineInto("\xC3\xA9x", units);
  EXPECT_EQ(units, u"\u00E9x");
  DecodeLineInto("", units);
  EXPECT_EQ(units, u"");
}

}  // namespace
}  // namespace kestrine
