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

std::u16string_view TrailingBlanks(std::u16string_view text) {
  std::size_t n = 0;
  while (n < text.size() && IsBlank(text[text.size() - 1 - n])) ++n;
  return text.substr(text.size() - n);
}

// "no blank", "2 blanks", or "1 blank (U+3000)" when any is not a space.
std::string DescribeBlanks(std::u16string_view blanks) {
  if (blanks.empty()) return "no blank";
  std::string text = std::to_string(blanks.size()) + (blanks.size() == 1 ? " blank" : " blanks");
  bool onlySpaces = true;
  for (const char16_t unit : blanks) onlySpaces = onlySpaces && unit == u' ';
  if (onlySpaces) return text;
  text += " (";
  for (std::size_t i = 0; i < blanks.size(); ++i) {
    text += (i > 0 ? ", " : "") + CodePointName(blanks[i]);
  }
  return text + ")";
}

std::string Quoted(std::u16string_view text) {
  return "'" + Utf8FromUnits(text) + "'";
}

std::string Listed(const std::vector<TPlaceholder>& placeholders) {
  if (placeholders.empty()) return "none";
  std::string text;
  for (const TPlaceholder& placeholder : placeholders) {
    text += (text.empty() ? "" : " ") + Utf8FromUnits(placeholder.Written);
  }
  return text;
}

// Hands UTF-8 on to take in parts of about a block, not a call per piece.
class TUtf8Parts {
 public:
  explicit TUtf8Parts(const TPartSink& take) : Take(take) {}
  ~TUtf8Parts() { Flush(); }
  TUtf8Parts(const TUtf8Parts&) = delete;
  TUtf8Parts& operator=(const TUtf8Parts&) = delete;

  void Add(std::string_view utf8) {
    Buffer.append(utf8);
    if (Buffer.size() >= kPartSize) Flush();
  }
  void AddUnits(std::u16string_view units) {
    for (const char16_t unit : units) {
      AppendUtf8(Buffer, unit);
      if (Buffer.size() >= kPartSize) Flush();
    }
  }
  void Flush() {
    if (!Buffer.empty()) Take(Buffer);
    Buffer.clear();
  }

 private:
  static constexpr std::size_t kPartSize = std::size_t{1} << 16;
  const TPartSink& Take;
  std::string Buffer;
};

// The units of text from unit from on, count of them, a part at a time.
void ForEachUnitIn(const TUnitText& text, std::size_t from, std::size_t count,
                   const std::function<void(std::u16string_view)>& take) {
  std::size_t at = 0;
  text([&](std::u16string_view part) {
    const std::size_t partEnd = at + part.size();
    if (partEnd > from && at < from + count) {
      const std::size_t first = from > at ? from - at : 0;
      const std::size_t last = std::min(part.size(), from + count - at);
      take(part.substr(first, last - first));
    }
    at = partEnd;
  });
}

// The whole text as it is read: what holding it against the reference needs,
// in memory that does not grow with the text.
class TTextReading {
 public:
  explicit TTextReading(std::u16string_view reference)
      : Reference(reference),
        ReferencePlaceholders(PlaceholdersOf(reference)),
        ReferenceArguments(ArgumentTypes(ReferencePlaceholders)),
        ArgumentSeen(ReferenceArguments.size(), false),
        ReferenceLeading(LeadingBlanks(reference)),
        ReferenceTrailing(TrailingBlanks(reference)),
        Conversions([this](std::u16string_view, const std::string& type,
                           int argument) { TakeArgument(argument, type); },
                    [this](std::u16string_view plain) {
                      Letters = Letters ||
                                (SameSoFar && std::any_of(plain.begin(), plain.end(), IsLetter));
                    }) {}

  void Feed(std::u16string_view part, bool last) {
    SameSoFar =
        SameSoFar && Reference.substr(std::min(Total, Reference.size()), part.size()) == part;
    Conversions.Feed(part, last);
    std::size_t at = 0;
    while (LeadingOpen && at < part.size()) {
      const char16_t unit = part[at++];
      if (!IsBlank(unit)) {
        LeadingOpen = false;
        break;
      }
      if (LeadingRun >= ReferenceLeading.size() || ReferenceLeading[LeadingRun] != unit) {
        LeadingDiffers = true;
      }
      ++LeadingRun;
    }
    std::size_t lastNonBlank = part.size();
    while (lastNonBlank > 0 && IsBlank(part[lastNonBlank - 1])) --lastNonBlank;
    const auto blanksAtEnd = part.substr(lastNonBlank);
    if (lastNonBlank > 0) {
      TrailingRun = 0;
      TrailingKept.clear();
    }
    TrailingRun += blanksAtEnd.size();
    // One unit more than the reference's blanks is enough to tell them apart.
    TrailingKept.append(blanksAtEnd.substr(
        0, std::min(blanksAtEnd.size(),
                    ReferenceTrailing.size() + 1 -
                        std::min(TrailingKept.size(), ReferenceTrailing.size() + 1))));
    Total += part.size();
  }

  std::optional<TFindingKind> Fault() const {
    if (Total == 0) {
      if (Reference.empty()) return std::nullopt;
      return TFindingKind::Empty;
    }
    if (ArgumentsDiffer ||
        std::find(ArgumentSeen.begin(), ArgumentSeen.end(), false) != ArgumentSeen.end()) {
      return TFindingKind::Placeholders;
    }
    if (LeadingDiffers || LeadingRun != ReferenceLeading.size()) return TFindingKind::Edges;
    if (!TrailingAlike()) return TFindingKind::Edges;
    if (SameSoFar && Total == Reference.size() && Letters) return TFindingKind::Untranslated;
    return std::nullopt;
  }

  bool LeadingAlike() const { return !LeadingDiffers && LeadingRun == ReferenceLeading.size(); }
  bool TrailingAlike() const {
    return TrailingRun == ReferenceTrailing.size() && TrailingKept == ReferenceTrailing;
  }

  std::u16string_view Reference;
  std::vector<TPlaceholder> ReferencePlaceholders;
  std::size_t Total = 0;
  std::size_t LeadingRun = 0;
  std::size_t TrailingRun = 0;

 private:
  void TakeArgument(int argument, const std::string& type) {
    if (ArgumentsDiffer) return;
    const auto found = std::lower_bound(ReferenceArguments.begin(), ReferenceArguments.end(),
                                        std::pair<int, std::string_view>(argument, type));
    if (found == ReferenceArguments.end() ||
        *found != std::pair<int, std::string_view>(argument, type)) {
      ArgumentsDiffer = true;
      return;
    }
    ArgumentSeen[static_cast<std::size_t>(found - ReferenceArguments.begin())] = true;
  }

  std::vector<std::pair<int, std::string_view>> ReferenceArguments;
  std::vector<bool> ArgumentSeen;
  bool ArgumentsDiffer = false;
  std::u16string_view ReferenceLeading, ReferenceTrailing;
  bool LeadingOpen = true;
  bool LeadingDiffers = false;
  std::u16string TrailingKept;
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
  feed(std::u16string_view(part), true);
}

void AddQuoted(TUtf8Parts& out, const TUnitText& text) {
  out.Add("'");
  text([&out](std::u16string_view part) { out.AddUnits(part); });
  out.Add("'");
}

void AddListed(TUtf8Parts& out, const TUnitText& text) {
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

// DescribeBlanks of the count blanks from unit from on.
void AddDescribedBlanks(TUtf8Parts& out, const TUnitText& text, std::size_t from,
                        std::size_t count) {
  if (count == 0) return out.Add("no blank");
  out.Add(std::to_string(count) + (count == 1 ? " blank" : " blanks"));
  bool onlySpaces = true;
  ForEachUnitIn(text, from, count, [&onlySpaces](std::u16string_view units) {
    onlySpaces = onlySpaces && units.find_first_not_of(u' ') == std::u16string_view::npos;
  });
  if (onlySpaces) return;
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

std::optional<TTextFault> CompareWithReference(const TUnitText& text,
                                               std::u16string_view reference) {
  TTextReading reading(reference);
  FeedKnowingTheLast(text,
                     [&reading](std::u16string_view part, bool last) { reading.Feed(part, last); });
  const auto kind = reading.Fault();
  if (!kind) return std::nullopt;
  // What the message needs of the reading, for when it is asked for.
  const std::size_t leading = reading.LeadingRun;
  const std::size_t trailingFrom = reading.Total - reading.TrailingRun;
  const std::size_t trailing = reading.TrailingRun;
  const bool leadingAlike = reading.LeadingAlike();
  // Written now: the message may be asked for once the reference is gone.
  const std::string referenceLeading = DescribeBlanks(LeadingBlanks(reference));
  const std::string referenceTrailing = DescribeBlanks(TrailingBlanks(reference));
  const std::string quotedReference = Quoted(reference);
  const std::string listedReference = Listed(reading.ReferencePlaceholders);
  TLongText message = [=, kind = *kind](const TPartSink& take) {
    TUtf8Parts out(take);
    switch (kind) {
      case TFindingKind::Empty:
        out.Add("the text is empty; the reference has " + quotedReference);
        return;
      case TFindingKind::Placeholders:
        AddQuoted(out, text);
        out.Add(" has placeholders ");
        AddListed(out, text);
        out.Add(" where the reference " + quotedReference + " has " + listedReference);
        return;
      case TFindingKind::Edges:
        AddQuoted(out, text);
        if (!leadingAlike) {
          out.Add(" starts with ");
          AddDescribedBlanks(out, text, 0, leading);
          out.Add(" where the reference " + quotedReference + " starts with " + referenceLeading);
        } else {
          out.Add(" ends with ");
          AddDescribedBlanks(out, text, trailingFrom, trailing);
          out.Add(" where the reference " + quotedReference + " ends with " + referenceTrailing);
        }
        return;
      case TFindingKind::Untranslated:
        AddQuoted(out, text);
        out.Add(" is the reference's text unchanged");
        return;
      // Every kind is named, so that a kind added to the table must be given
      // its message here or said to be none of the comparison's.
      case TFindingKind::Ignored:
      case TFindingKind::Duplicate:
      case TFindingKind::Missing:
      case TFindingKind::Note:
      case TFindingKind::Stale:
        throw std::logic_error("the comparison of texts gave a kind it does not give");
    }
  };
  return TTextFault{*kind, std::move(message)};
}

std::string WithEdgesOf(std::string_view utf8, std::u16string_view reference) {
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
    if (last + blankAt(last) != to || blankAt(last) == 0) break;
    to = last;
  }
  return Utf8FromUnits(LeadingBlanks(reference)) + std::string(utf8.substr(from, to - from)) +
         Utf8FromUnits(TrailingBlanks(reference));
}

}  // namespace kestrine
