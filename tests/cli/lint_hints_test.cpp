// The notes: each on a small file read from standard input, so that every
// diagnostic names "<stdin>".
#include <gtest/gtest.h>

#include <string>

#include "lint_process.h"

namespace kestrine::testing {
namespace {

struct THintCase {
  // Also becomes the last part of the test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* Name;
  // A literal is split after a \x escape when a hex digit follows: "\xC1" "A" is two bytes, while
  // "\xC1A" would be read as one escape.
  std::string Bytes;
  // Columns count bytes from 1. "Author=" takes seven, so the first byte of its value is at column
  // 8, and the two bytes after "caf" start at column 11.
  std::string Note;  // one whole line of the output
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// THintCase. Without it a failure would show the struct's raw bytes.
void PrintTo(const THintCase& c, std::ostream* out) {
  *out << c.Name;
}

// Holds no state of its own; it only ties the cases below to the test body.
class LintHintsTest : public ::testing::TestWithParam<THintCase> {};

TEST_P(LintHintsTest, ExplainsWhatTheWindowDoesNotSay) {
  const TLintResult result = RunLint({"-"}, GetParam().Bytes);
  // The line feeds around the note make it match a whole line, not a part of a longer one. The one
  // put before the output lets its first line match too. The output shown on failure is cut, since
  // a file this small leaves nearly all keys missing and each gets a line.
  EXPECT_NE(("\n" + result.Out).find("\n" + GetParam().Note + "\n"), std::string::npos)
      << "wanted: " << GetParam().Note << "\n"
      << result.Out.substr(0, 4000);
  // Notes belong to the report on standard output, so standard error must stay empty even when the
  // file has findings.
  EXPECT_EQ(result.Err, "");
}

// The notes on decoding follow from the bits: C1 gives 1 and a continuation byte its low six bits,
// so C1 81 reads as 0x41, "A". C1 before the letter A gives the same, as 0x41 also ends in 000001,
// and C1 cut off by the line's end leaves 0x40, "@". Slips count edits: "Targte" swaps two
// neighbours and is one slip, "CD_CheckDsk_En" lacks two letters and is two. The Greek epsilon is
// not treated as a look-alike of "e", so it counts as a slip.
INSTANTIATE_TEST_SUITE_P(
    Files, LintHintsTest,
    ::testing::Values(
        THintCase{"ByteOrderMark",
                  "\xEF\xBB\xBF"
                  "Author=a\r\n",
                  "<stdin>:1: note: the file starts with a byte-order mark, which stays at the "
                  "front of line 1 as '?': that line is neither a comment nor a match for its key"},
        THintCase{"LineFeedsOnly", "Author=a\nTarget=b\n",
                  "<stdin>: note: the lines end with a line feed alone, and only a carriage "
                  "return ends a line: no line is read at all"},
        THintCase{"NoLineEndAtAll", "Author=a",
                  "<stdin>: note: there is no carriage return, and only a carriage return ends a "
                  "line: no line is read at all"},
        THintCase{"MixedLineEnds", "Author=a\r\nTarget=b\nDateTimeFormat=c\r\n",
                  "<stdin>:2: note: mixed line ends (2 CR LF, 0 CR alone, 1 LF alone): a line "
                  "feed alone ends no line, so the text after it joins its line"},
        THintCase{"BytesAfterTheLastCarriageReturn", "Author=a\r\nTarget=b",
                  "<stdin>:2: note: the last 8 bytes are not read: they follow the last carriage "
                  "return, and only a carriage return ends a line"},
        THintCase{"StrayContinuationByte",
                  "Author=x\x80"
                  "abcd\r",
                  "<stdin>:1: note: stray continuation byte 0x80 at column 9 shows as '?', and "
                  "swallows the 3 bytes after it"},
        THintCase{"FourByteSequence", "Author=\xF0\x9F\x98\x80\r",
                  "<stdin>:1: note: four-byte UTF-8 sequence for '\xF0\x9F\x98\x80' (U+1F600) at "
                  "column 8 shows as one '?': the window reads no character past U+FFFF"},
        THintCase{"CutOffSequence", "Author=\xC1\r",
                  "<stdin>:1: note: cut-off UTF-8 sequence at column 8: the line ends inside it, "
                  "and it reads as '@'"},
        THintCase{"ByteThatIsNoContinuation",
                  "Author=\xC1"
                  "A\r",
                  "<stdin>:1: note: byte 0x41 at column 9 is not a continuation byte, yet the "
                  "UTF-8 sequence at column 8 takes it in and reads as 'A'"},
        THintCase{"OverlongForm", "Author=\xC1\x81\r",
                  "<stdin>:1: note: overlong UTF-8 form at column 8 reads as 'A'"},
        THintCase{"OverlongNul", "Author=\xC0\x80\r",
                  "<stdin>:1: note: overlong UTF-8 form at column 8 reads as nothing"},
        THintCase{"ByteNeverInUtf8",
                  "Author=\xFF"
                  "xyz\r",
                  "<stdin>:1: note: byte 0xFF at column 8 is never UTF-8: it shows as '?', and "
                  "swallows the 3 bytes after it"},
        THintCase{"EncodedSurrogate", "Author=\xED\xA0\x80\r",
                  "<stdin>:1: note: encoded surrogate U+D800 at column 8 is no character: it "
                  "shows as '?'"},
        THintCase{"ColumnsCountFromTheLineAfterCrLf", "x=1\r\nAuthor=\xFF\r\n",
                  "<stdin>:2: note: byte 0xFF at column 8 is never UTF-8: it shows as '?'"},
        THintCase{"NotInShiftJis", "Author=caf\xC3\xA9\r",
                  "<stdin>:1: note: '\xC3\xA9' (U+00E9) at column 11 is not in Shift-JIS: the "
                  "window shows 'e'"},
        THintCase{"SeveralOnOneLineAreCounted", "Author=\xC3\xA9\xC3\xA9\xC3\xA9\r",
                  "<stdin>:1: note: '\xC3\xA9' (U+00E9) at column 8 is not in Shift-JIS: the "
                  "window shows 'e' (and 2 more on this line)"},
        THintCase{"Tab", "Author=a\tb\r",
                  "<stdin>:1: note: tab at column 9 is dropped: the text on both sides joins"},
        THintCase{"ControlByte",
                  "Author=a\x01"
                  "b\r",
                  "<stdin>:1: note: control byte 0x01 at column 9 is dropped"},
        THintCase{"LetterCase", "author=1\r",
                  "<stdin>:1: note: did you mean 'Author'? The unknown key 'author' differs from "
                  "it by letter case"},
        THintCase{"BlanksAround", " Target =1\r",
                  "<stdin>:1: note: did you mean 'Target'? The unknown key ' Target ' differs "
                  "from it by a blank before it and a blank after it"},
        THintCase{"NonBreakingSpace", "Target\xC2\xA0=1\r",
                  "<stdin>:1: note: did you mean 'Target'? The unknown key 'Target<U+00A0>' "
                  "differs from it by a non-breaking space (U+00A0) after it"},
        THintCase{"ZeroWidthSpace", "Tar\xE2\x80\x8Bget=1\r",
                  "<stdin>:1: note: did you mean 'Target'? The unknown key 'Tar<U+200B>get' "
                  "differs from it by a zero-width space (U+200B) inside it"},
        THintCase{"CyrillicLetter", "\xD0\x90uthor=1\r",
                  "<stdin>:1: note: did you mean 'Author'? The unknown key '\xD0\x90uthor' "
                  "differs from it by Cyrillic '\xD0\x90' (U+0410) for Latin 'A'"},
        THintCase{"GreekLetter", "\xCE\x91uthor=1\r",
                  "<stdin>:1: note: did you mean 'Author'? The unknown key '\xCE\x91uthor' "
                  "differs from it by Greek '\xCE\x91' (U+0391) for Latin 'A'"},
        THintCase{"OtherForeignLetterIsATypingSlip", "Targ\xCE\xB5t=1\r",
                  "<stdin>:1: note: did you mean 'Target'? The unknown key 'Targ\xCE\xB5t' "
                  "differs from it by 1 typing slip"},
        THintCase{"FullWidthLetters", "\xEF\xBC\xA1uthor=1\r",
                  "<stdin>:1: note: did you mean 'Author'? The unknown key '\xEF\xBC\xA1uthor' "
                  "differs from it by full-width letters"},
        THintCase{"OneTypingSlip", "Targte=1\r",
                  "<stdin>:1: note: did you mean 'Target'? The unknown key 'Targte' differs from "
                  "it by 1 typing slip"},
        THintCase{"TwoTypingSlips", "CD_CheckDsk_En=1\r",
                  "<stdin>:1: note: did you mean 'CD_CheckDisk_End'? The unknown key "
                  "'CD_CheckDsk_En' differs from it by 2 typing slips"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LintHints, ALookAlikeStandsBesideItsMissingKey) {
  const TLintResult result = RunLint({"-"}, "x=1\rtarget=2\r");
  // The two lines are searched for as one string, which proves that nothing stands between them.
  // It ends at the question mark, so the rest of the note's wording is left to the cases above.
  EXPECT_NE(result.Out.find("<stdin>: missing: key 'Target'\n"
                            "<stdin>:2: note: did you mean 'Target'?"),
            std::string::npos)
      << result.Out.substr(0, 2000);
}

// The same slip of letter case earns a suggestion when Author is missing. Here Author is given,
// though only on the line after, so the answer depends on the whole file and not just on the lines
// read so far.
TEST(LintHints, NoLookAlikeForANameTheFileGives) {
  const TLintResult result = RunLint({"-"}, "author=1\rAuthor=2\r");
  // Shows that the unknown key was reported at all; without this the next check would also pass on
  // an empty output.
  EXPECT_NE(result.Out.find("<stdin>:1: ignored: key 'author'"), std::string::npos);
  EXPECT_EQ(result.Out.find("did you mean"), std::string::npos);
}

// Two slips are still close enough for a suggestion, as the case TwoTypingSlips shows. DCS_Title
// is therefore left out here only because CS_Title is nearer.
TEST(LintHints, OnlyTheClosestNamesAreOffered) {
  // One slip from CS_Title, two from DCS_Title, ICS_Title and TCS_Title.
  const TLintResult result = RunLint({"-"}, "CX_Title=1\r");
  EXPECT_NE(result.Out.find("did you mean 'CS_Title'?"), std::string::npos);
  EXPECT_EQ(result.Out.find("did you mean 'DCS_Title'?"), std::string::npos);
}

TEST(LintHints, NotesOnAnUnreadLineAreNotGiven) {
  // The bytes after the last carriage return never become a line.
  const TLintResult result = RunLint({"-"}, "Author=a\r\tcaf\xC3\xA9\xFF");
  // The tail holds a tab, a character outside Shift-JIS and the byte FF. On a line that is read
  // each of them would get a note of its own.
  EXPECT_EQ(result.Out.find("tab"), std::string::npos);
  EXPECT_EQ(result.Out.find("Shift-JIS"), std::string::npos);
  EXPECT_EQ(result.Out.find("never UTF-8"), std::string::npos);
  EXPECT_NE(result.Out.find("<stdin>:2: note: the last 7 bytes are not read"), std::string::npos);
}

TEST(LintHints, TheFormatsWithoutNotesHaveNone) {
  // The input gives three reasons for a note: a key that differs by letter case, a tab and a
  // character outside Shift-JIS.
  const TLintResult panes = RunLint({"--format=panes", "-"}, "author=\t\xC3\xA9\r");
  EXPECT_EQ(panes.Out.find("note"), std::string::npos);
  EXPECT_EQ(panes.Out.find("did you mean"), std::string::npos);
}

}  // namespace
}  // namespace kestrine::testing
