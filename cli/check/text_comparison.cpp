#include "check/text_comparison.h"

#include "check/unicode_text.h"

#include <algorithm>
#include <utility>

namespace kestrine {
namespace {

bool IsDigit(char16_t unit) {
  return unit >= u'0' && unit <= u'9';
}

// The class of a conversion character, or 0 when the character ends none.
char ConversionClass(char16_t unit) {
  switch (unit) {
    case u'd':
    case u'i':
      return 'd';
    case u'x':
    case u'X':
      return 'x';
    case u'e':
    case u'E':
    case u'f':
    case u'F':
    case u'g':
    case u'G':
    case u'a':
    case u'A':
      return 'f';
    case u'o':
    case u'u':
    case u'c':
    case u'C':
    case u's':
    case u'S':
    case u'p':
    case u'n':
      return static_cast<char>(unit);
    default:
      return 0;
  }
}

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

// The arguments the placeholders read, each with its type, in argument order;
// a text that reads one argument twice alike lists it once.
std::vector<std::pair<int, std::string_view>> ArgumentTypes(
    const std::vector<TPlaceholder>& placeholders) {
  std::vector<std::pair<int, std::string_view>> arguments;
  for (const TPlaceholder& placeholder : placeholders) {
    arguments.emplace_back(placeholder.Argument, placeholder.Type);
  }
  std::sort(arguments.begin(), arguments.end());
  arguments.erase(std::unique(arguments.begin(), arguments.end()), arguments.end());
  return arguments;
}

// Whether both texts read the same arguments as the same types: "%2$s %1$d"
// reads what "%d %s" reads, in another order, which a translation may need.
bool SameArguments(const std::vector<TPlaceholder>& a, const std::vector<TPlaceholder>& b) {
  return ArgumentTypes(a) == ArgumentTypes(b);
}

// Skips the "N$" that names an argument, at i; returns N, or 0 when none is
// there.
int ArgumentNumber(std::u16string_view text, std::size_t& i) {
  std::size_t end = i;
  int number = 0;
  while (end < text.size() && IsDigit(text[end]) && number < 100000) {
    number = number * 10 + (text[end] - u'0');
    ++end;
  }
  if (end == i || end >= text.size() || text[end] != u'$' || number == 0) return 0;
  i = end + 1;
  return number;
}

// Reads the conversion that starts with the "%" at start: its end, its type in
// type (empty for "%%") and the argument it names in argument ("%2$d" names 2;
// 0 when it names none). start when the "%" starts none.
std::size_t ConversionEnd(std::u16string_view text, std::size_t start, std::string& type,
                          int& argument) {
  type.clear();
  std::size_t i = start + 1;
  const auto at = [&](char16_t unit) { return i < text.size() && text[i] == unit; };
  if (at(u'%')) return i + 1;
  argument = ArgumentNumber(text, i);
  while (i < text.size() &&
         std::u16string_view(u"-+ #0").find(text[i]) != std::u16string_view::npos) {
    ++i;
  }
  if (at(u'*')) {
    type += '*';
    ++i;
    ArgumentNumber(text, i);
  } else {
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  if (at(u'.')) {
    ++i;
    if (at(u'*')) {
      type += ".*";
      ++i;
      ArgumentNumber(text, i);
    } else {
      while (i < text.size() && IsDigit(text[i])) ++i;
    }
  }
  for (const char16_t* length :
       {u"hh", u"ll", u"I64", u"I32", u"h", u"l", u"L", u"z", u"j", u"t", u"q", u"I"}) {
    const std::u16string_view modifier(length);
    if (text.substr(i, modifier.size()) == modifier) {
      for (const char16_t unit : modifier) type += static_cast<char>(unit);
      i += modifier.size();
      break;
    }
  }
  const char kind = i < text.size() ? ConversionClass(text[i]) : 0;
  if (kind == 0) return start;
  type += kind;
  return i + 1;
}

// Letters outside the placeholders: "%d%%" holds none, "%d files" does.
bool HasLetters(std::u16string_view text) {
  std::string type;
  int argument = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%') {
      const std::size_t end = ConversionEnd(text, i, type, argument);
      if (end != i) {
        i = end - 1;
        continue;
      }
    }
    if (IsLetter(text[i])) return true;
  }
  return false;
}

}  // namespace

std::string Utf8FromUnits(std::u16string_view units) {
  std::string text;
  text.reserve(units.size());
  for (const char16_t unit : units) AppendUtf8(text, unit);
  return text;
}

std::vector<TPlaceholder> PlaceholdersOf(std::u16string_view text) {
  std::vector<TPlaceholder> found;
  std::string type;
  int argument = 0;
  int unnumbered = 0;
  for (std::size_t i = text.find(u'%'); i != std::u16string_view::npos; i = text.find(u'%', i)) {
    const std::size_t end = ConversionEnd(text, i, type, argument);
    if (end == i) {
      ++i;  // no conversion: the "%" stands for itself
      continue;
    }
    if (!type.empty()) {
      // One that names no argument reads the next one.
      if (argument == 0) argument = ++unnumbered;
      found.push_back({std::u16string(text.substr(i, end - i)), type, argument});
    }
    i = end;
  }
  return found;
}

std::optional<TTextFault> CompareWithReference(std::u16string_view text,
                                               std::u16string_view reference) {
  if (text.empty()) {
    if (reference.empty()) return std::nullopt;
    return TTextFault{TFindingKind::Empty,
                      "the text is empty; the reference has " + Quoted(reference)};
  }
  const auto placeholders = PlaceholdersOf(text);
  const auto referencePlaceholders = PlaceholdersOf(reference);
  if (!SameArguments(placeholders, referencePlaceholders)) {
    return TTextFault{TFindingKind::Placeholders, Quoted(text) + " has placeholders " +
                                                      Listed(placeholders) +
                                                      " where the reference " + Quoted(reference) +
                                                      " has " + Listed(referencePlaceholders)};
  }
  const auto leading = LeadingBlanks(text);
  const auto referenceLeading = LeadingBlanks(reference);
  if (leading != referenceLeading) {
    return TTextFault{TFindingKind::Edges, Quoted(text) + " starts with " +
                                               DescribeBlanks(leading) + " where the reference " +
                                               Quoted(reference) + " starts with " +
                                               DescribeBlanks(referenceLeading)};
  }
  // A text of blanks only is all leading: its end was held above.
  const auto trailing = leading.size() == text.size() ? leading : TrailingBlanks(text);
  const auto referenceTrailing =
      referenceLeading.size() == reference.size() ? referenceLeading : TrailingBlanks(reference);
  if (trailing != referenceTrailing) {
    return TTextFault{TFindingKind::Edges, Quoted(text) + " ends with " + DescribeBlanks(trailing) +
                                               " where the reference " + Quoted(reference) +
                                               " ends with " + DescribeBlanks(referenceTrailing)};
  }
  if (text == reference && HasLetters(text)) {
    return TTextFault{TFindingKind::Untranslated,
                      Quoted(text) + " is the reference's text unchanged"};
  }
  return std::nullopt;
}

}  // namespace kestrine
