/*
 * Checks the way from raw file bytes to lines of Shift-JIS text: control bytes are dropped, a
 * carriage return ends a line, and its UTF-8 is decoded and converted. LinesOfBytes and
 * LinesOfFile gather what the reader's callback receives, so both entry points can be compared
 * with plain vectors. The table fixes the rules on small inputs, the long and the random inputs
 * check that length and block boundaries change nothing, and the last tests cover paths that fail
 * to open and devices.
 */
#include "language_file_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "file_error.h"
#include "line_splitter.h"
#include "temp_file.h"
#include "utf8_decoder.h"

namespace kestrine {
namespace {

using testing::TTempFile;

std::vector<std::string> LinesOfBytes(std::string_view bytes) {
  std::vector<std::string> lines;
  ReadLanguageBytes(bytes, [&](TNarrowText&& line) { lines.push_back(std::move(line)); });
  return lines;
}

std::vector<std::string> LinesOfFile(const std::string& path) {
  std::vector<std::string> lines;
  ReadLanguageFile(path, [&](TNarrowText&& line) { lines.push_back(std::move(line)); });
  return lines;
}

// The rule as first stated: one byte at a time into a buffer, a line at each
// carriage return. The block reader must give exactly these lines.
std::vector<std::string> LinesByteAtATime(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string raw;
  for (const char c : bytes) {
    // Without the cast a byte such as 0xE3 would be negative where char is signed, fall below 0x20
    // and be dropped.
    const auto b = static_cast<unsigned char>(c);
    if (b == 0x0D) {
      lines.push_back(NarrowLineFromRaw(raw));
      raw.clear();
    } else if (b >= 0x20) {
      raw += c;
    }
  }
  // Bytes left in raw had no carriage return after them and give no line, as with "c=3" in the
  // table below.
  return lines;
}

struct TLinesCase {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Lines;
};

void PrintTo(const TLinesCase& c, std::ostream* out) {
  *out << c.Name;
}

class ReadLanguageBytesTest : public ::testing::TestWithParam<TLinesCase> {};

TEST_P(ReadLanguageBytesTest, GivesTheseLines) {
  EXPECT_EQ(LinesOfBytes(GetParam().Bytes), GetParam().Lines);
}

// In the last row the carriage return cuts the character: 0xE3 alone is read with zeros for its
// missing bytes, giving U+3000, which is 0x81 0x40 in Shift-JIS. The next line then starts with
// the stray byte 0x81, which gives "?" and swallows 0x82.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadLanguageBytesTest,
    ::testing::Values(
        TLinesCase{"EmptyFile", "", {}}, TLinesCase{"LineFeedsAloneEndNothing", "a=1\nb=2\n", {}},
        TLinesCase{"CrLfLinesAndAnUnfinishedOne", "a=1\r\nb=2\r\nc=3", {"a=1", "b=2"}},
        TLinesCase{"CarriageReturnAloneEndsALine", "a\rb\r", {"a", "b"}},
        TLinesCase{"TwoCarriageReturnsGiveAnEmptyLine", "a\r\rb\r", {"a", "", "b"}},
        TLinesCase{"ControlBytesVanish", std::string("a\tb\x01\x1F\fc\0d\r", 10), {"abcd"}},
        TLinesCase{"DeleteAndHighBytesStay", "\x7F\r", {"\x7F"}},
        TLinesCase{"Utf8IsDecodedAndConverted", "\xE3\x81\x82=\xC3\xA9\r", {"\x82\xA0=e"}},
        TLinesCase{"ByteOrderMarkStaysOnTheFirstKey",
                   "\xEF\xBB\xBF"
                   "Author=x\r",
                   {"?Author=x"}},
        TLinesCase{"FourByteSequenceIsOneQuestionMark", "\xF0\x9F\x98\x80=x\r", {"?=x"}},
        TLinesCase{"StrayContinuationLosesThreeLetters",
                   "\x80"
                   "abcd\r",
                   {"?d"}},
        TLinesCase{"OverlongZeroYieldsNothing",
                   "a\xC0\x80"
                   "b\r",
                   {"ab"}},
        TLinesCase{
            "LeadByteAtLineEndReadsZeroNotTheNextLine", "\xE3\r\x81\x82\r", {"\x81\x40", "?"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ReadLanguageBytes, KeepsLinesOfAnyLengthWhole) {
  for (const std::size_t length : {std::size_t{65536}, std::size_t{65537}, std::size_t{3} << 20}) {
    // The short line after the long one shows that the reader starts afresh and carries nothing
    // over.
    std::string bytes(length, 'k');
    bytes += "\rnext\r";
    const auto lines = LinesOfBytes(bytes);
    ASSERT_EQ(lines.size(), 2u) << length;
    EXPECT_EQ(lines[0].size(), length);
    EXPECT_EQ(lines[1], "next");
  }
}

TEST(ReadLanguageFile, GivesTheSameLinesAsReadingByteAtATime) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(20261215);
  const char alphabet[] = "ab=;\r\n\t\x80\xC3\xA9\xE3\x81\x82\xEF\xF0 ";
  for (const std::size_t size : {std::size_t{0}, std::size_t{17}, std::size_t{(1 << 20) - 1},
                                 std::size_t{(1 << 20) + 3}, std::size_t{(5 << 20) / 2}}) {
    std::string bytes(size, '\0');
    // The array has 17 elements; subtracting one leaves out its closing zero byte. One of the 16
    // others is the carriage return, so lines are short on average and one that crosses a block
    // boundary has to be planted.
    for (char& c : bytes) c = alphabet[random() % (sizeof alphabet - 1)];
    // A line that straddles the first block boundary.
    if (size > (1 << 20)) bytes.replace((1 << 20) - 100, 200, std::string(200, 'x'));
    // The planted line can lengthen the input: with 1048579 bytes only 103 remain from its start,
    // so replacing them with 200 makes 1048676.
    const TTempFile file(bytes);
    EXPECT_EQ(LinesOfFile(file.Path()), LinesByteAtATime(bytes)) << size;
  }
}

TEST(ReadLanguageFile, FailsToOpenWithThePathAndTheReason) {
  const TTempFile folder("");
  const struct {
    std::string Path;
    std::string Reason;
    std::string Shown;
  } cases[] = {{folder.Folder() + "/absent", "No such file or directory", ""},
               {folder.Folder(), "Is a directory", ""},
               // Not the existing file that the path names up to its zero byte.
               {folder.Path() + std::string("\0x", 2), "Invalid argument", folder.Path() + "\\0x"}};
  // Reading must throw for each path; if it returns, the line after it records the failure.
  for (const auto& c : cases) {
    try {
      LinesOfFile(c.Path);
      ADD_FAILURE() << "opened " << c.Path;
    } catch (const TFileError& error) {
#ifdef _WIN32
      // Windows gives its own reason, in the user's language.
      const std::string start =
          "Cannot open file \"" + (c.Shown.empty() ? c.Path : c.Shown) + "\". ";
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // that the message begins with this text.
      EXPECT_EQ(std::string(error.what()).rfind(start, 0), 0u) << error.what();
      EXPECT_GT(std::string(error.what()).size(), start.size());
#else
      // An empty Shown means that the path appears as given; only the zero byte is written out, as
      // a backslash and "0".
      const std::string shown = c.Shown.empty() ? c.Path : c.Shown;
      EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + shown + "\". " + c.Reason);
#endif
    }
  }
}

TEST(ReadLanguageFile, ReadsNothingFromDevices) {
#ifdef _WIN32
  EXPECT_TRUE(LinesOfFile("NUL").empty());
#else
  // This device delivers zero bytes without end, so a reader that tried to read it to the end
  // would not return.
  EXPECT_TRUE(LinesOfFile("/dev/zero").empty());
  EXPECT_TRUE(LinesOfFile("/dev/null").empty());
#endif
}

}  // namespace
}  // namespace kestrine
