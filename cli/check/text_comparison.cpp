/*
 * Holds a text against its reference translation and names the first fault, in the order empty,
 * placeholders, edge blanks, untranslated. CompareWithReference reads the text once through
 * TTextReading, which keeps running counts and flags, and only then asks for the fault. For a
 * placeholder or blank fault it calls the text again to write the detail, so a TUnitText must give
 * the same units at each call. The two public helpers beside it take a held text's edge blanks
 * off, or put a reference's in their place.
 */
#include "check/text_comparison.h"

#include "check/unicode_text.h"
#include "utf8_character.h"
#include "utf8_encoder.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kestrine {
namespace {

// Blanks that move a text on the screen: the space, the no-break space and
// the ideographic space. (Tabs never reach a line.)
bool IsBlank(char16_t unit) {
  return unit == u' ' || unit == 0x00A0 || unit == 0x3000;
}

// Letters of the scripts a language file is written in; enough to tell a
// word from a name made of digits and signs.
bool IsLetter(char16_t unit) {
  const auto in = [unit](unsigned first, unsigned last) { return unit >= first && unit <= last; };
  // The multiplication and division signs stand among the accented Latin letters and are left out.
  return in('A', 'Z') || in('a', 'z') || (in(0x00C0, 0x024F) && unit != 0x00D7 && unit != 0x00F7) ||
         in(0x0370, 0x052F) || in(0x0590, 0x06FF) || in(0x0E00, 0x0E7F) || in(0x3041, 0x30FA) ||
         in(0x3400, 0x9FFF) || in(0xAC00, 0xD7A3) || in(0xF900, 0xFAFF) || in(0xFF21, 0xFF3A) ||
         in(0xFF41, 0xFF5A) || in(0xFF66, 0xFF9D);
}

std::u16string_view LeadingBlanks(std::u16string_view text) {
  std::size_t n = 0;
  while (n < text.size() && IsBlank(text[n])) ++n;
  return text.substr(0, n);
}

// In a text of blanks this and LeadingBlanks both give the whole text, so a caller must not add
// the two up.
std::u16string_view TrailingBlanks(std::u16string_view text) {
  std::size_t n = 0;
  while (n < text.size() && IsBlank(text[text.size() - 1 - n])) ++n;
  return text.substr(text.size() - n);
}

// Hands UTF-8 on to take in parts of about a block, not a call per piece.
// The units of text from unit from on, count of them, a part at a time.
void ForEachUnitIn(const TUnitText& text, std::size_t from, std::size_t count,
                   const std::function<void(std::u16string_view)>& take) {
  std::size_t at = 0;
  text([&](std::u16string_view part) {
    const std::size_t partEnd = at + part.size();
    if (partEnd > from && at < from + count) {
      // With from 5 and count 4, a part of units 0 to 5 gives its last unit, and the next part,
      // from unit 6, its first 3. Parts past the range are still read but not handed on.
      const std::size_t first = from > at ? from - at : 0;
      const std::size_t last = std::min(part.size(), from + count - at);
      take(part.substr(first, last - first));
    }
    at = partEnd;
  });
}

// How many blanks a reference text starts and ends with (all of them, both
// ways, in a text of blanks).
struct TEdges {
  std::size_t Leading = 0;
  std::size_t Trailing = 0;
};

TEdges EdgesOf(const TReferenceText& text) {
  TEdges edges;
  bool leadingOpen = true;
  text.ForEachPart([&](std::u16string_view part) {
    if (leadingOpen) {
      const std::size_t blanks = LeadingBlanks(part).size();
      edges.Leading += blanks;
      leadingOpen = blanks == part.size();
    }
    const std::size_t blanks = TrailingBlanks(part).size();
    // Another character makes the blanks counted before it inner ones: the parts "a " and "b  "
    // leave 2, and so do "a " and " ", which add up.
    if (blanks < part.size()) edges.Trailing = 0;
    edges.Trailing += blanks;
  });
  return edges;
}

std::vector<TPlaceholder> PlaceholdersOf(const TReferenceText& text) {
  std::vector<TPlaceholder> found;
  TConversionReader reader(
      [&found](std::u16string_view written, const std::string& type, int argument) {
        found.push_back({std::u16string(written), type, argument});
      },
      [](std::u16string_view) {});
  std::size_t left = text.Size();
  text.ForEachPart([&](std::u16string_view part) {
    left -= part.size();
    reader.Feed(part, left == 0);
  });
  // An empty text may hand over no part, yet the reader still has to be told of the end.
  if (text.Size() == 0) reader.Feed(std::u16string_view(), true);
  return found;
}

// The whole text as it is read: what holding it against the reference needs,
// in memory that grows with neither text.
class TTextReading {
 public:
  // The callbacks given to Conversions hold this, so a reading has to stay where it was made.
  explicit TTextReading(const TReferenceText& reference)
      : Reference(reference),
        ReferencePlaceholders(PlaceholdersOf(reference)),
        ReferenceEdges(EdgesOf(reference)),
        ReferenceArguments(ArgumentTypes(ReferencePlaceholders)),
        ArgumentSeen(ReferenceArguments.size(), false),
        Conversions([this](std::u16string_view, const std::string& type,
                           int argument) { NoteArgument(argument, type); },
                    [this](std::u16string_view plain) {
                      // Only letters outside the conversions count, so "%d / %d" may stand
                      // unchanged. Once the text has parted from the reference they no longer
                      // matter, and the scan is spared.
                      Letters = Letters ||
                                (SameSoFar && std::any_of(plain.begin(), plain.end(), IsLetter));
                    }) {}

  void Feed(std::u16string_view part, bool last) {
    // Total is still the unit at which part starts; it moves on only at the end of Feed.
    SameSoFar = SameSoFar && Reference.HasAt(Total, part);
    Conversions.Feed(part, last);
    if (LeadingOpen) {
      const std::size_t blanks = LeadingBlanks(part).size();
      // The blanks must be the same ones, not just as many: an ideographic space where the
      // reference has a plain space sets LeadingDiffers.
      LeadingDiffers = LeadingDiffers || LeadingRun + blanks > ReferenceEdges.Leading ||
                       !Reference.HasAt(LeadingRun, part.substr(0, blanks));
      LeadingRun += blanks;
      LeadingOpen = blanks == part.size();
    }
    const std::u16string_view blanksAtEnd = TrailingBlanks(part);
    // Another character turns the run so far into inner blanks, so a mismatch there is forgotten
    // and the run begins anew.
    if (blanksAtEnd.size() < part.size()) {
      TrailingRun = 0;
      TrailingMatches = true;
    }
    // The blanks so far at the text's end stand where the reference's last
    // blanks stand.
    TrailingMatches =
        TrailingMatches && TrailingRun + blanksAtEnd.size() <= ReferenceEdges.Trailing &&
        Reference.HasAt(Reference.Size() - ReferenceEdges.Trailing + TrailingRun, blanksAtEnd);
    // The run's length picks the place for the next part: in a reference of 10 units with 2 last
    // blanks, a run of 1 puts the next blank against unit 9.
    TrailingRun += blanksAtEnd.size();
    Total += part.size();
  }

  std::optional<TFindingKind> Fault() const {
    if (Total == 0) {
      if (Reference.Size() == 0) return std::nullopt;
      return TFindingKind::Empty;
    }
    // ArgumentsDiffer tells of an argument the reference lacks, an unseen entry of one the text
    // lacks.
    if (ArgumentsDiffer ||
        std::find(ArgumentSeen.begin(), ArgumentSeen.end(), false) != ArgumentSeen.end()) {
      return TFindingKind::Placeholders;
    }
    if (!LeadingAlike()) return TFindingKind::Edges;
    if (!TrailingAlike()) return TFindingKind::Edges;
    // SameSoFar alone would also hold for a text that is just the reference's beginning.
    if (SameSoFar && Total == Reference.Size() && Letters) return TFindingKind::Untranslated;
    return std::nullopt;
  }

  bool LeadingAlike() const { return !LeadingDiffers && LeadingRun == ReferenceEdges.Leading; }
  bool TrailingAlike() const { return TrailingMatches && TrailingRun == ReferenceEdges.Trailing; }

  const TReferenceText& Reference;
  std::vector<TPlaceholder> ReferencePlaceholders;
  const TEdges ReferenceEdges;
  std::size_t Total = 0;
  std::size_t LeadingRun = 0;
  std::size_t TrailingRun = 0;

 private:
  void NoteArgument(int argument, const std::string& type) {
    if (ArgumentsDiffer) return;
    // Needs ReferenceArguments sorted by argument, then type. The search gives only the place
    // where the pair would stand, so the pair found there is compared again.
    const auto found = std::lower_bound(ReferenceArguments.begin(), ReferenceArguments.end(),
                                        std::pair<int, std::string_view>(argument, type));
    if (found == ReferenceArguments.end() ||
        *found != std::pair<int, std::string_view>(argument, type)) {
      ArgumentsDiffer = true;
      return;
    }
    // Order and repeats do not matter: an argument written twice marks the same entry twice.
    ArgumentSeen[static_cast<std::size_t>(found - ReferenceArguments.begin())] = true;
  }

  // Declared after ReferencePlaceholders and before ArgumentSeen, since members are initialised in
  // this order and each is built from the one before.
  std::vector<std::pair<int, std::string_view>> ReferenceArguments;
  std::vector<bool> ArgumentSeen;
  bool ArgumentsDiffer = false;
  bool LeadingOpen = true;
  bool LeadingDiffers = false;
  bool TrailingMatches = true;
  bool SameSoFar = true;
  bool Letters = false;
  TConversionReader Conversions;
};

// Hands feed the text's parts, each once the next is known, so that the last
// is fed as last.
template <typename TFeed>
void FeedKnowingTheLast(const TUnitText& text, TFeed&& feed) {
  std::u16string part;
  bool started = false;
  text([&](std::u16string_view next) {
    if (started) feed(std::u16string_view(part), false);
    part.assign(next);
    started = true;
  });
  // A text without parts gets here too, and is fed as one empty last part.
  feed(std::u16string_view(part), true);
}

void AddListed(TQuotedText& out, const TUnitText& text) {
  bool any = false;
  TConversionReader reader(
      [&](std::u16string_view written, const std::string&, int) {
        if (any) out.Add(" ");
        any = true;
        out.AddUnits(written);
      },
      [](std::u16string_view) {});
  FeedKnowingTheLast(text,
                     [&reader](std::u16string_view part, bool last) { reader.Feed(part, last); });
  if (!any) out.Add("none");
}

// The count blanks from unit from on: "no blank", "2 blanks", or "1 blank
// (U+3000)" when any is not a space.
void AddDescribedBlanks(TQuotedText& out, const TUnitText& text, std::size_t from,
                        std::size_t count) {
  if (count == 0) return out.Add("no blank");
  out.Add(std::to_string(count) + (count == 1 ? " blank" : " blanks"));
  bool onlySpaces = true;
  ForEachUnitIn(text, from, count, [&onlySpaces](std::u16string_view units) {
    onlySpaces = onlySpaces && units.find_first_not_of(u' ') == std::u16string_view::npos;
  });
  if (onlySpaces) return;
  // Once one blank is not a space, all are named in order, spaces too: "2 blanks (U+0020,
  // U+3000)".
  out.Add(" (");
  bool first = true;
  ForEachUnitIn(text, from, count, [&](std::u16string_view units) {
    for (const char16_t unit : units) {
      if (!first) out.Add(", ");
      first = false;
      out.Add(CodePointName(unit));
    }
  });
  out.Add(")");
}

}  // namespace

std::u16string_view WithoutEdgeBlanks(std::u16string_view text) {
  // Taken off before the end is looked at: a text of three blanks is then already empty, and no
  // blank is removed twice.
  text.remove_prefix(LeadingBlanks(text).size());
  text.remove_suffix(TrailingBlanks(text).size());
  return text;
}

std::optional<TTextFault> CompareWithReference(const TUnitText& text,
                                               const TReferenceText& reference) {
  TTextReading reading(reference);
  FeedKnowingTheLast(text,
                     [&reading](std::u16string_view part, bool last) { reading.Feed(part, last); });
  const auto kind = reading.Fault();
  if (!kind) return std::nullopt;
  const TEdges edges = reading.ReferenceEdges;
  const TUnitText referenceText =
      [&reference](const std::function<void(std::u16string_view)>& take) {
        reference.ForEachPart(take);
      };
  TTextFault fault;
  switch (*kind) {
    case TFindingKind::Empty:
      fault.Id = TFindingId::EmptyText;
      break;
    case TFindingKind::Placeholders:
      fault.Id = TFindingId::PlaceholdersDiffer;
      AddListed(fault.Detail, text);
      AddListed(fault.ReferenceDetail, referenceText);
      break;
    case TFindingKind::Edges:
      // When both ends differ, only the leading one is told.
      if (!reading.LeadingAlike()) {
        fault.Id = TFindingId::LeadingBlanksDiffer;
        AddDescribedBlanks(fault.Detail, text, 0, reading.LeadingRun);
        AddDescribedBlanks(fault.ReferenceDetail, referenceText, 0, edges.Leading);
      } else {
        fault.Id = TFindingId::TrailingBlanksDiffer;
        // A text of 12 units with 3 trailing blanks is described from unit 9 on.
        AddDescribedBlanks(fault.Detail, text, reading.Total - reading.TrailingRun,
                           reading.TrailingRun);
        AddDescribedBlanks(fault.ReferenceDetail, referenceText, reference.Size() - edges.Trailing,
                           edges.Trailing);
      }
      break;
    case TFindingKind::Untranslated:
      fault.Id = TFindingId::TextUnchanged;
      break;
    // Every kind is named, so that a kind added to the table must be given
    // its row here or said to be none of the comparison's.
    case TFindingKind::Ignored:
    case TFindingKind::Duplicate:
    case TFindingKind::Missing:
    case TFindingKind::Note:
    case TFindingKind::Stale:
    case TFindingKind::Width:
    case TFindingKind::Inconsistent:
    case TFindingKind::UnusedIgnore:
      throw std::logic_error("the comparison of texts gave a kind it does not give");
  }
  return fault;
}

// Swaps the blanks at both ends of utf8 for the reference's: " Open" with the reference "Save  "
// gives "Open  ".
std::string WithEdgesOf(std::string_view utf8, std::u16string_view reference) {
  // The byte length of the blank at at: 1 for a space, 2 for U+00A0, 3 for U+3000, and 0 where
  // none stands. The bound keeps the cast from cutting U+10020 down to a space.
  const auto blankAt = [utf8](std::size_t at) -> std::size_t {
    const auto character = Utf8CharacterAt(utf8, at);
    return character && character->CodePoint <= 0xFFFF &&
                   IsBlank(static_cast<char16_t>(character->CodePoint))
               ? character->Length
               : 0;
  };
  std::size_t from = 0;
  while (from < utf8.size() && blankAt(from) > 0) from += blankAt(from);
  std::size_t to = utf8.size();
  while (to > from) {
    std::size_t last = to - 1;
    while (last > from && (static_cast<unsigned char>(utf8[last]) & 0xC0) == 0x80) --last;
    // The blank must end exactly at to: a space followed by a stray continuation byte stays, with
    // that byte.
    if (last + blankAt(last) != to || blankAt(last) == 0) break;
    to = last;
  }
  return Utf8FromUnits(LeadingBlanks(reference)) + std::string(utf8.substr(from, to - from)) +
         Utf8FromUnits(TrailingBlanks(reference));
}

}  // namespace kestrine
