#include "check/placeholders.h"

#include <algorithm>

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

// The units of a text read by index from a conversion's "%" on, as 0 (a unit
// the decoder never makes) past the text's end or the longest a conversion
// may be, noting which it was.
class TConversionUnits {
 public:
  TConversionUnits(std::u16string_view text, std::size_t start)
      : Text(text), Limit(start + kLongestConversion) {}

  char16_t operator[](std::size_t i) {
    if (i >= Limit) {
      TooLong = true;
      return 0;
    }
    if (i >= Text.size()) {
      RanOut = true;
      return 0;
    }
    return Text[i];
  }

  // Past the text's end: more of the text could change what was read.
  bool RanOut = false;
  // Past the longest a conversion may be.
  bool TooLong = false;

 private:
  std::u16string_view Text;
  std::size_t Limit;
};

// Skips the "N$" that names an argument, at i; returns N, or 0 when none is
// there.
int ArgumentNumber(TConversionUnits& at, std::size_t& i) {
  std::size_t end = i;
  int number = 0;
  while (IsDigit(at[end]) && number < 100000) {
    number = number * 10 + (at[end] - u'0');
    ++end;
  }
  if (end == i || at[end] != u'$' || number == 0) return 0;
  i = end + 1;
  return number;
}

// Reads the conversion that starts with the "%" at start: its end, its type in
// type (empty for "%%") and the argument it names in argument ("%2$d" names 2;
// 0 when it names none). start when the "%" starts none. ranOut: whether
// the answer could change if the text went on.
std::size_t ConversionEnd(std::u16string_view text, std::size_t start, std::string& type,
                          int& argument, bool& ranOut) {
  TConversionUnits at(text, start);
  type.clear();
  std::size_t i = start + 1;
  const auto end = [&](std::size_t conversionEnd) {
    ranOut = at.RanOut;
    return at.TooLong && !at.RanOut ? start : conversionEnd;
  };
  if (at[i] == u'%') return end(i + 1);
  argument = ArgumentNumber(at, i);
  while (std::u16string_view(u"-+ #0").find(at[i]) != std::u16string_view::npos) ++i;
  if (at[i] == u'*') {
    type += '*';
    ++i;
    ArgumentNumber(at, i);
  } else {
    while (IsDigit(at[i])) ++i;
  }
  if (at[i] == u'.') {
    ++i;
    if (at[i] == u'*') {
      type += ".*";
      ++i;
      ArgumentNumber(at, i);
    } else {
      while (IsDigit(at[i])) ++i;
    }
  }
  for (const char16_t* length :
       {u"hh", u"ll", u"I64", u"I32", u"h", u"l", u"L", u"z", u"j", u"t", u"q", u"I"}) {
    const std::u16string_view modifier(length);
    std::size_t matched = 0;
    while (matched < modifier.size() && at[i + matched] == modifier[matched]) ++matched;
    if (matched == modifier.size()) {
      for (const char16_t unit : modifier) type += static_cast<char>(unit);
      i += modifier.size();
      break;
    }
  }
  const char kind = ConversionClass(at[i]);
  if (kind == 0) return end(start);
  type += kind;
  return end(i + 1);
}

}  // namespace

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

bool SameArguments(const std::vector<TPlaceholder>& a, const std::vector<TPlaceholder>& b) {
  return ArgumentTypes(a) == ArgumentTypes(b);
}

void TConversionReader::Feed(std::u16string_view part, bool last) {
  std::u16string_view text = part;
  if (!Carry.empty()) {
    Joined.assign(Carry);
    Joined.append(part);
    text = Joined;
  }
  std::size_t plainFrom = 0;
  for (std::size_t i = text.find(u'%'); i != std::u16string_view::npos; i = text.find(u'%', i)) {
    bool ranOut = false;
    const std::size_t end = ConversionEnd(text, i, Type, Argument, ranOut);
    if (ranOut && !last) {
      // What follows decides: the conversion is read again with it.
      if (i > plainFrom) OnPlain(text.substr(plainFrom, i - plainFrom));
      Carry.assign(text.substr(i));
      return;
    }
    if (end == i) {
      ++i;  // no conversion: the "%" stands for itself
      continue;
    }
    if (i > plainFrom) OnPlain(text.substr(plainFrom, i - plainFrom));
    if (!Type.empty()) {
      // One that names no argument reads the next one.
      if (Argument == 0) Argument = ++Unnumbered;
      OnPlaceholder(text.substr(i, end - i), Type, Argument);
    }
    plainFrom = i = end;
  }
  if (text.size() > plainFrom) OnPlain(text.substr(plainFrom));
  Carry.clear();
}

std::vector<TPlaceholder> PlaceholdersOf(std::u16string_view text) {
  std::vector<TPlaceholder> found;
  TConversionReader reader(
      [&found](std::u16string_view written, const std::string& type, int argument) {
        found.push_back({std::u16string(written), type, argument});
      },
      [](std::u16string_view) {});
  reader.Feed(text, true);
  return found;
}

}  // namespace kestrine
