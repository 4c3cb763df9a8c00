/*
 * Checks how the bytes of a file are matched with the text an editor shows for them.
 * EditorReadingOf tries to explain the text as a decoding of the bytes, allowing for changed line
 * ends, a byte-order mark taken off, U+FFFD for invalid bytes and Latin-1, and gives nothing if
 * the text was edited. The first test asks whether such a reading exists. The second uses the
 * reading itself: its map leads from a byte offset in the file to one in the text, and LineEnd
 * tells of line ends the editor changed.
 */
#include "lsp/editor_decoding.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrine {
namespace {

// Bytes of a file, and the text an editor made of them, or one it did not.
struct TReadingCase {
  const char* Name;
  std::string Bytes;
  std::string Text;
  // True if the text can be explained by decoding alone, false if something must have been edited.
  bool Read;
};

TEST(EditorReading, FindsTheFileInWhatTheEditorShows) {
  const std::string replacement = "\xEF\xBF\xBD";
  // Decoders differ in how many U+FFFD they write, and three ways are accepted. For E6 97 FF that
  // is two by subparts (E6 97, then FF), one for the run, or three by bytes. A single FF gives one
  // in each way, so two are refused. Literals are split after a byte-order mark because the "A"
  // would otherwise be read as another hex digit of \xBF.
  const TReadingCase cases[] = {
      {"the same bytes", "A=1\r\nB=2\r\n", "A=1\r\nB=2\r\n", true},
      {"CR LF shown as LF", "A=1\r\nB=2\r\n", "A=1\nB=2\n", true},
      {"CR shown as LF", "A=1\rB=2\r", "A=1\nB=2\n", true},
      {"LF shown as CR LF", "A=1\nB=2\n", "A=1\r\nB=2\r\n", true},
      {"a CR in a CR LF file kept in its row", "A=1\rx\r\nB=2\r\n", "A=1\rx\nB=2\n", true},
      {"a line end more", "A=1\r\n", "A=1\n\n", false},
      {"a line end less", "A=1\r\nB=2\r\n", "A=1B=2\n", false},
      {"a changed byte", "A=1\r\nB=2\r\n", "A=1\nB=3\n", false},
      {"a byte-order mark taken off",
       "\xEF\xBB\xBF"
       "A=1\r\n",
       "A=1\n", true},
      {"a byte-order mark kept",
       "\xEF\xBB\xBF"
       "A=1\r\n",
       "\xEF\xBB\xBF"
       "A=1\n",
       true},
      {"Japanese", "A=\xE6\x97\xA5\r\n", "A=\xE6\x97\xA5\n", true},
      {"Japanese changed", "A=\xE6\x97\xA5\r\n", "A=\xE6\x97\xA6\n", false},
      {"an invalid byte as U+FFFD", "A=\xFF\r\n", "A=" + replacement + "\n", true},
      // E6 97 is the start of a character cut short: one maximal subpart.
      {"a run once a subpart", "A=\xE6\x97\xFF!", "A=" + replacement + replacement + "!", true},
      {"a run once", "A=\xE6\x97\xFF!", "A=" + replacement + "!", true},
      {"a run once a byte", "A=\xE6\x97\xFF!", "A=" + replacement + replacement + replacement + "!",
       true},
      {"too many U+FFFD", "A=\xFF!", "A=" + replacement + replacement + "!", false},
      // The file's own U+FFFD after bytes that are not UTF-8 is its own.
      {"a real U+FFFD after invalid bytes", "A=\xFF\xFE" + replacement + "\r\n",
       "A=" + replacement + replacement + replacement + "\n", true},
      {"a real U+FFFD after invalid bytes, once a run", "A=\xFF\xFE" + replacement + "\r\n",
       "A=" + replacement + replacement + "\n", true},
      {"Latin-1", "Tar\xFFget=\x93\xFA\r\n", "Tar\xC3\xBFget=\xC2\x93\xC3\xBA\n", true},
      {"Latin-1 of UTF-8", "A=\xE6\x97\xA5\r", "A=\xC3\xA6\xC2\x97\xC2\xA5\r", true},
      {"Latin-1 with a byte-order mark",
       "\xEF\xBB\xBF"
       "A=\xFF",
       "\xC3\xAF\xC2\xBB\xC2\xBF"
       "A=\xC3\xBF",
       true},
      {"Latin-1 changed", "A=\xFF\r\n", "A=\xC3\xBE\n", false},
      {"UTF-8 mixed into Latin-1", "A=\xFF\xE6\x97\xA5", "A=\xC3\xBF\xE6\x97\xA5", false},
      {"empty", "", "", true},
      {"the text longer", "A=1", "A=12", false},
      {"the file longer", "A=12", "A=1", false},
  };
  for (const TReadingCase& row : cases) {
    EXPECT_EQ(EditorReadingOf(row.Bytes, row.Text).has_value(), row.Read) << row.Name;
  }
}

// Each place in the file stands where the editor shows it.
TEST(EditorReading, LeadsFromTheFileToTheText) {
  // Offsets count bytes on both sides, the text being UTF-8. After FF, shown as the three bytes of
  // U+FFFD, offset 3 becomes 5. In Latin-1, FF and FE take two bytes each, so 3 becomes 4 and 4
  // becomes 6. The CR and LF of a pair shown as one LF share its place.
  const struct {
    const char* Name;
    std::string Bytes;
    std::string Text;
    std::int64_t Offset;
    std::size_t Shown;
  } cases[] = {
      {"after a CR LF shown as LF", "A=1\r\nB=2", "A=1\nB=2", 5, 4},
      {"on the CR", "A=1\r\nB=2", "A=1\nB=2", 3, 3},
      {"on the LF after it", "A=1\r\nB=2", "A=1\nB=2", 4, 3},
      {"at the end, after a CR LF shown as LF", "A=1\r\n", "A=1\n", 5, 4},
      {"after a byte-order mark",
       "\xEF\xBB\xBF"
       "A=1",
       "A=1", 4, 1},
      {"after an invalid byte", "A=\xFFx", "A=\xEF\xBF\xBDx", 3, 5},
      {"within Latin-1", "A=\xFF\xFEx", "A=\xC3\xBF\xC3\xBEx", 3, 4},
      {"after Latin-1", "A=\xFF\xFEx", "A=\xC3\xBF\xC3\xBEx", 4, 6},
  };
  for (const auto& row : cases) {
    const auto reading = EditorReadingOf(row.Bytes, row.Text);
    // Has to stop the test, as the next line reads through the result.
    ASSERT_TRUE(reading) << row.Name;
    EXPECT_EQ(reading->Map.TextOffset(row.Offset), row.Shown) << row.Name;
  }
  // LineEnd is set where the editor's line end differs from the file's, and stays unset where the
  // two agree.
  EXPECT_EQ(EditorReadingOf("A=1\r\n", "A=1\n")->LineEnd, std::string_view("\n"));
  EXPECT_FALSE(EditorReadingOf("A=1\r\n", "A=1\r\n")->LineEnd);
}

}  // namespace
}  // namespace kestrine
