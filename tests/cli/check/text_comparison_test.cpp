// A translated text held against the reference translation's: which one kind
// applies, and what the message names.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "check/finding_kinds.h"
#include "check/reference_text.h"
#include "check/text_comparison.h"
#include "io/spill_file.h"
#include "report/finding_words.h"
#include "utf8_decoder.h"
#include "utf8_encoder.h"

namespace kestrine {
namespace {

// A fault with its message written out.
struct TWrittenFault {
  TFindingKind Kind;
  // Holds the finding's words without the leading "key 'K': ", so the rows below can give messages
  // free of the key.
  std::string Message;
};

// Where the reference's text is: held whole, or waiting in a temporary file
// as a text too long to hold does, read back from there.
enum class TReferenceWhere { Held, Waiting };
// Tests that loop over this expect the same answer however the reference is stored.
constexpr TReferenceWhere kWheres[] = {TReferenceWhere::Held, TReferenceWhere::Waiting};

// The text held whole, a text of one part.
std::optional<TWrittenFault> Compared(const std::u16string& units, const std::u16string& reference,
                                      TReferenceWhere where) {
  // Hands the text over in a single call. An empty text makes no call at all, so the comparison
  // has to recognise emptiness from the absence of parts.
  const TUnitText whole = [&units](const std::function<void(std::u16string_view)>& take) {
    if (!units.empty()) take(units);
  };
  // Written in both cases, though only a waiting reference is built from it. It is declared before
  // referenceText, so it outlives the comparison that reads it back.
  TSpillFile file;
  // The file holds something before the text, as it holds the texts before.
  file.Write("..", 2);
  // The raw UTF-16 units go in as they lie in memory, and the length here is in bytes: "Open" is 4
  // units, so 8 bytes.
  file.Write(reinterpret_cast<const char*>(reference.data()), reference.size() * sizeof(char16_t));
  // The 2 skips the two filler bytes written above, while the length counts units, not bytes.
  // Mixing the two up would read the wrong stretch of the file.
  const TReferenceText referenceText = where == TReferenceWhere::Held
                                           ? TReferenceText(reference)
                                           : TReferenceText(file, 2, reference.size());
  const auto fault = CompareWithReference(whole, referenceText);
  if (!fault) return std::nullopt;
  // The words a finding of the fault says, after the key they name.
  TFindingView finding(fault->Id, 1);
  finding.Args.Key = TQuoted{"K"};
  // Both UTF-8 copies are named locals so that they live until FindingWords has run, whatever
  // QuotedStart keeps of them.
  const std::string text = Utf8FromUnits(units);
  const std::string referenceUtf8 = Utf8FromUnits(reference);
  finding.Args.Text = QuotedStart(text);
  finding.Args.Reference = QuotedStart(referenceUtf8);
  finding.Args.Detail = fault->Detail.Quoted();
  finding.Args.ReferenceDetail = fault->ReferenceDetail.Quoted();
  std::string words = FindingWords(finding);
  const std::string_view prefix = "key 'K': ";
  // The key is K in every call, so the prefix is a fixed nine characters. It is checked before
  // being cut off, since otherwise a change in the wording would show up only as an oddly clipped
  // message.
  EXPECT_EQ(words.compare(0, prefix.size(), prefix), 0) << words;
  return TWrittenFault{finding.Kind, words.substr(prefix.size())};
}

// Rows written as UTF-8 literals come in here, are decoded to UTF-16 units and go on to the
// overload above. Plain char pointers pick this one, u16string arguments the other.
std::optional<TWrittenFault> Compared(const char* text, const char* reference,
                                      TReferenceWhere where) {
  return Compared(DecodeLine(text), DecodeLine(reference), where);
}

struct TPairCase {
  const char* Name;
  const char* Text;       // UTF-8, as the file gives it after "="
  const char* Reference;  // the same for the reference translation
  // Empty when the pair must pass without a fault.
  std::optional<TFindingKind> Kind;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// TPairCase. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const TPairCase& c, std::ostream* out) {
  *out << c.Name;
}

class TextPairTest : public ::testing::TestWithParam<TPairCase> {};

TEST_P(TextPairTest, GivesAtMostTheOneKindThatApplies) {
  for (const TReferenceWhere where : kWheres) {
    const auto fault = Compared(GetParam().Text, GetParam().Reference, where);
    if (!GetParam().Kind) {
      // The streamed operand is evaluated only when the check fails, which is just when fault
      // holds a value to dereference.
      EXPECT_FALSE(fault) << fault->Message;
      // Goes on to the other storage rather than leaving the test, so a passing pair is tried both
      // ways.
      continue;
    }
    // An ASSERT, because the next line dereferences fault.
    ASSERT_TRUE(fault);
    EXPECT_EQ(KindRow(fault->Kind).Name, KindRow(*GetParam().Kind).Name) << fault->Message;
  }
}

constexpr auto kEmpty = TFindingKind::Empty;
constexpr auto kPlaceholders = TFindingKind::Placeholders;
constexpr auto kEdges = TFindingKind::Edges;
constexpr auto kUntranslated = TFindingKind::Untranslated;

// Some rows turn on how a placeholder is reduced to its type. In "100% sicher" the blank after the
// per cent is a flag and the s a conversion, so the text has one placeholder where "100%% sure"
// has none. "%2$s: %1$d" matches "%d: %s" because argument 1 is a d and argument 2 an s in both.
// For edges the blanks themselves must agree, not just their number: U+3000 for a space is a
// fault. Equal texts are a fault only if they hold a word outside placeholders. Names become test
// names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Rows, TextPairTest,
    ::testing::Values(
        // empty
        TPairCase{"EmptyWhereTheReferenceIsNot", "", "Open", kEmpty},
        TPairCase{"EmptyWinsOverMissingPlaceholders", "", "%d files", kEmpty},
        TPairCase{"BothEmptyPass", "", "", std::nullopt},
        TPairCase{"BlanksOnlyAreNotEmpty", " ", "Open", kEdges},
        // placeholders
        TPairCase{"OneLess", "Größe", "Size: %d bytes", kPlaceholders},
        TPairCase{"OneMore", "%s: %d", "%s", kPlaceholders},
        TPairCase{"OtherOrder", "%s ist %d", "%d is %s", kPlaceholders},
        TPairCase{"OtherType", "Größe: %s", "Size: %d", kPlaceholders},
        TPairCase{"OtherLength", "%d", "%ld", kPlaceholders},
        TPairCase{"WidthFromAnArgument", "%*d", "%d", kPlaceholders},
        TPairCase{"PerCentBeforeALetterIsAConversion", "100% sicher", "100%% sure", kPlaceholders},
        TPairCase{"WidthAndFlagsDoNotCount", "%-8s %3d %05.2f", "%s %d %f", std::nullopt},
        TPairCase{"IAndDAreOneType", "%i", "%d", std::nullopt},
        TPairCase{"CaseOfHexDigitsIsOneType", "0x%X", "0x%x", std::nullopt},
        TPairCase{"LiteralPerCent", "%d %%", "%d%%", std::nullopt},
        TPairCase{"PlaceholdersWinOverEdges", " %s", "%d", kPlaceholders},
        // numbered arguments: a new order is no fault, a new type is
        TPairCase{"NumberedInANewOrder", "%1$s / %2$d", "%2$d of %1$s", std::nullopt},
        TPairCase{"NumberedForUnnumbered", "%2$s: %1$d", "%d: %s", std::nullopt},
        TPairCase{"NumberedWithAnotherType", "%2$s / %1$s", "%2$d of %1$s", kPlaceholders},
        TPairCase{"NumberedOneLess", "%1$s", "%1$s %2$d", kPlaceholders},
        TPairCase{"NumberedTwiceAlike", "%1$s (%1$s)", "%1$s", std::nullopt},
        // edges, in texts Shift-JIS cannot show too
        TPairCase{"LeadingBlankAdded", " Größe", "Size", kEdges},
        TPairCase{"TrailingBlankLost", "확인", "OK ", kEdges},
        TPairCase{"IdeographicSpaceForASpace", "名前：\u3000", "Name: ", kEdges},
        TPairCase{"TwoBlanksForOne", "  Ĉu?", " Yes?", kEdges},
        TPairCase{"SameBlanksPass", " Größe: %d ", " Size: %d ", std::nullopt},
        TPairCase{"BlanksOnlyBothSame", "  ", "  ", std::nullopt},
        // untranslated
        TPairCase{"SameWords", "Cancel", "Cancel", kUntranslated},
        TPairCase{"SameWordsNoShiftJis", "Größe €", "Größe €", kUntranslated},
        TPairCase{"SameWordAroundAPlaceholder", "%d files", "%d files", kUntranslated},
        TPairCase{"SameNumberIsNormal", "2.00", "2.00", std::nullopt},
        TPairCase{"SamePlaceholdersOnlyAreNormal", "%d%%", "%d%%", std::nullopt},
        TPairCase{"SameSignsAreNormal", "-->", "-->", std::nullopt},
        TPairCase{"ByteForByteOnly", "Cancel", "cancel", std::nullopt},
        TPairCase{"TranslatedPasses", "Abbrechen", "Cancel", std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// Placeholders are listed in the order they stand in the text, with their argument numbers if they
// have them, and "none" stands for an empty list. A literal per cent is left out: "Done: %d%%"
// lists only %d. Blanks are counted, and the ideographic one is also named by its code point,
// while ordinary spaces are not.
TEST(TextComparison, MessagesNameBothTextsAndWhatDiffers) {
  const struct {
    const char* Text;
    const char* Reference;
    const char* Message;
  } rows[] = {
      {"", "Created: %s", "the text is empty; the reference has 'Created: %s'"},
      {"Größe: %s %d", "Size: %d",
       "'Größe: %s %d' has placeholders %s %d where the reference 'Size: %d' has %d"},
      {"Fertig", "Done: %d%%",
       "'Fertig' has placeholders none where the reference 'Done: %d%%' "
       "has %d"},
      {"\u3000OK", "OK",
       "'\u3000OK' starts with 1 blank (U+3000) where the reference 'OK' "
       "starts with no blank"},
      {"OK", "OK  ", "'OK' ends with no blank where the reference 'OK  ' ends with 2 blanks"},
      {"OK", "OK", "'OK' is the reference's text unchanged"},
      {"Autor: %2$s / %1$s", "Author: %2$d of %1$s",
       "'Autor: %2$s / %1$s' has placeholders %2$s %1$s where the reference "
       "'Author: %2$d of %1$s' has %2$d %1$s"},
  };
  for (const auto& row : rows) {
    for (const TReferenceWhere where : kWheres) {
      const auto fault = Compared(row.Text, row.Reference, where);
      ASSERT_TRUE(fault) << row.Text;
      EXPECT_EQ(fault->Message, row.Message);
    }
  }
}

// A reference read back from its file comes in blocks: what lies across
// their ends (the text's words, its blanks at either end) is read as when the
// text is held.
TEST(TextComparison, AReferenceReadBackInBlocksSaysWhatAHeldOneSays) {
  // Far more units than a block of the file holds.
  const std::u16string words(100000, u'w');
  // 70001 blanks, the last one U+3000, so both the length of the run and its final unit can tell
  // two runs apart.
  const std::u16string blanks = std::u16string(70000, u' ') + u"\u3000";
  // Several rows differ in a single unit far from the start. "the last word other" keeps 100000
  // units and changes the final one. "blanks at the start, one other" replaces the blank at index
  // 40000 and keeps the length at 40000 + 1 + 30000 = 70001. The rows for fewer and more blanks
  // have 70000 and 70002 against 70001.
  const struct {
    const char* Name;
    std::u16string Text;
    std::u16string Reference;
    std::optional<TFindingKind> Kind;
  } rows[] = {
      {"same words", words, words, kUntranslated},
      {"one word more", words + u"w", words, std::nullopt},
      {"the last word other", words.substr(1) + u"v", words, std::nullopt},
      {"same blanks at the start", blanks + u"x", blanks + words, std::nullopt},
      {"blanks at the start, one other",
       blanks.substr(0, 40000) + u"\u3000" + blanks.substr(40001) + u"x", blanks + words, kEdges},
      {"same blanks at the end", u"x" + blanks, words + blanks, std::nullopt},
      {"one blank fewer at the end", u"x" + blanks.substr(1), words + blanks, kEdges},
      {"one blank more at the end", u"x " + blanks, words + blanks, kEdges},
      {"placeholders at the end", u"%d", words + u"%s", kPlaceholders},
      {"empty", u"", words, kEmpty},
  };
  for (const auto& row : rows) {
    const auto held = Compared(row.Text, row.Reference, TReferenceWhere::Held);
    const auto waiting = Compared(row.Text, row.Reference, TReferenceWhere::Waiting);
    // Both results are checked for presence before either is dereferenced below, and an ASSERT
    // stops the test if they do not fit the row.
    ASSERT_EQ(held.has_value(), row.Kind.has_value()) << row.Name;
    ASSERT_EQ(waiting.has_value(), row.Kind.has_value()) << row.Name;
    if (!row.Kind) continue;
    EXPECT_EQ(KindRow(held->Kind).Name, KindRow(*row.Kind).Name) << row.Name;
    EXPECT_EQ(KindRow(waiting->Kind).Name, KindRow(*row.Kind).Name) << row.Name;
    // A comparison inside EXPECT_TRUE reports only the row's name on a mismatch, where EXPECT_EQ
    // would print both messages as well.
    EXPECT_TRUE(waiting->Message == held->Message) << row.Name;
  }
}

// Flags, width and precision drop out of the type, but length modifiers stay, and so does a star,
// since it takes an argument of its own: "%1$*2$d" gives "*d". "%+e" counts as f. In "%%d" the two
// per cents make a literal, leaving a plain d. Argument numbers start at 1, so "%0$d" is no
// placeholder, and neither is "%$d", which lacks a number.
TEST(TextComparison, PlaceholdersAreReadAsPrintfReadsThem) {
  const struct {
    const char* Text;
    std::vector<std::string> Types;
  } rows[] = {
      {"%d %3d %s %c %x %u", {"d", "d", "s", "c", "x", "u"}},
      {"%% %%d 100%", {}},
      {"%-08.3f|%+e|% d|%#o", {"f", "f", "d", "o"}},
      {"%lu %lld %hhx %zu %I64d %Lf", {"lu", "lld", "hhx", "zu", "I64d", "Lf"}},
      {"%*d %.*s", {"*d", ".*s"}},
      {"%y %5 %", {}},
      {"%2$d %1$-8s %3$lu %1$*2$d", {"d", "s", "lu", "*d"}},
      {"%0$d %$d", {}},
  };
  for (const auto& row : rows) {
    std::vector<std::string> types;
    for (const auto& placeholder : PlaceholdersOf(DecodeLine(row.Text))) {
      // Types are gathered in text order, not by argument number: "%2$d %1$-8s" gives d, then s.
      types.push_back(placeholder.Type);
    }
    EXPECT_EQ(types, row.Types) << row.Text;
  }
}

}  // namespace
}  // namespace kestrine
