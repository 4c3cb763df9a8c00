/*
 * Checks how pane rows are stored and how they become text for display. TPaneRows keeps the bytes
 * of a row untouched, even line breaks and zeros; ShownRows later turns the narrow rows into
 * UTF-8, replaces their controls with visible symbols as ShowControls does, and joins them with a
 * separator. Because controls inside a row become symbols, the only line breaks in the result are
 * those of the separator.
 */
#include "shown_text.h"

#include <gtest/gtest.h>

#include <string>

#include "language_file_reader.h"
#include "pane_rows.h"

namespace kestrine {
namespace {

TPaneRows Rows(std::initializer_list<std::string_view> rows) {
  TPaneRows made;
  for (const std::string_view row : rows) made.AddRow(row);
  return made;
}

TEST(TPaneRows, KeepsEveryRowWhateverBytesItHolds) {
  const std::string rows[] = {"a\nb", "", std::string("\0\r", 2), "last"};
  TPaneRows made;
  for (const std::string& row : rows) made.AddRow(row);
  made.WriteRow([](TNarrowText& out) { out += "written"; });

  ASSERT_EQ(made.Count(), 5u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(made.Row(i), rows[i]) << i;
  EXPECT_EQ(made.Row(4), "written");
  // The rows lie end to end with nothing between them: 3 + 0 + 2 + 4 + 7 = 16 bytes. Row limits
  // therefore cannot be found from the bytes, and an empty row leaves no trace in them.
  EXPECT_EQ(made.Bytes(), std::string("a\nb\0\rlastwritten", 16));
  EXPECT_TRUE(TPaneRows().Empty());
}

// Every ASCII byte: the controls and DEL become their symbols, the rest stays.
TEST(ShowControls, TurnsEveryControlAndOnlyTheControlsIntoSymbols) {
  for (int byte = 0; byte < 0x80; ++byte) {
    const std::string text = "<" + std::string(1, static_cast<char>(byte)) + ">";
    std::string expected = "<" + std::string(1, static_cast<char>(byte)) + ">";
    if (byte < 0x20 || byte == 0x7F) {
      // The symbols lie from U+2400 to U+2421, so three UTF-8 bytes always suffice. A tab, 0x09,
      // becomes U+2409, written 0xE2 0x90 0x89.
      const char32_t picture = byte == 0x7F ? 0x2421 : 0x2400 + static_cast<char32_t>(byte);
      expected = "<";
      expected += static_cast<char>(0xE0 | (picture >> 12));
      expected += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
      expected += static_cast<char>(0x80 | (picture & 0x3F));
      expected += ">";
    }
    EXPECT_EQ(ShowControls(text), expected) << "byte " << byte;
  }
}

TEST(ShowControls, LeavesMultibyteCharactersAlone) {
  // The bytes of a multibyte character are all 0x80 or above, so none can be taken for a control,
  // and a symbol already in the text stays.
  EXPECT_EQ(ShowControls("日本\té\u2400"), "日本\u2409é\u2400");
  EXPECT_EQ(ShowControls(""), "");
}

struct TShownCase {
  const char* Name;
  TPaneRows Rows;
  const char* Separator;
  std::string Shown;
};

void PrintTo(const TShownCase& c, std::ostream* out) {
  *out << c.Name;
}

class ShownRowsTest : public ::testing::TestWithParam<TShownCase> {};

TEST_P(ShownRowsTest, JoinsTheShownRows) {
  EXPECT_EQ(ShownRows(GetParam().Rows, GetParam().Separator), GetParam().Shown);
}

// Separators stand only between rows, so three rows give two of them even when the outer rows are
// empty. The escape byte becomes a symbol too, which leaves "[2J" as plain text.
INSTANTIATE_TEST_SUITE_P(Cases, ShownRowsTest,
                         ::testing::Values(TShownCase{"NoRowsShowNothing", TPaneRows(), "\n", ""},
                                           TShownCase{"LineBreaksInsideARowBecomeSymbols",
                                                      Rows({"a\nb\r", "\x1B[2J"}), "\n",
                                                      "a\u240Ab\u240D\n\u241B[2J"},
                                           TShownCase{"EmptyRowsKeepTheirPlace",
                                                      Rows({"", "x", ""}), "\r\n", "\r\nx\r\n"},
                                           TShownCase{"NarrowRowsTurnIntoUtf8",
                                                      Rows({NarrowFromUtf8("日本\x7F"), "ascii"}),
                                                      "\n", "日本\u2421\nascii"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kestrine
