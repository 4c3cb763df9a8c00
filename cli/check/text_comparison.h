// A translated text held against the reference translation's text for the
// same key: the faults a translator makes that the key check cannot see.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/finding.h"
#include "check/long_text.h"

namespace kestrine {

// One printf-style conversion as the text writes it ("%3d", "%-8s", "%lu",
// "%2$s"). "%%" is a literal per cent and no conversion; a "%" that starts none
// stands for itself.
struct TPlaceholder {
  std::u16string Written;
  // What it reads and how it shows it: length, class ("d" for d and i, "x"
  // for x and X, "f" for every floating conversion), with "*" for a width or
  // precision taken from an argument. Flags and widths do not count.
  std::string Type;
  // The argument it reads, from 1: the one it names ("%2$s" reads 2), else
  // the next after the placeholders before it that name none.
  int Argument = 0;
};

std::vector<TPlaceholder> PlaceholdersOf(std::u16string_view text);

// The longest a conversion may be written: a "%" that would start a longer one
// starts none. No printf reads such a width, and a text read a part at a time
// then never holds more than this of one.
constexpr std::size_t kLongestConversion = std::size_t{1} << 16;

// Reads a text's conversions as PlaceholdersOf does, the text coming a part
// at a time: each placeholder whole, with the argument it reads, and every
// run of units outside the conversions ("%%" is neither).
class TConversionReader {
 public:
  using TOnPlaceholder =
      std::function<void(std::u16string_view written, const std::string& type, int argument)>;
  using TOnPlain = std::function<void(std::u16string_view units)>;

  TConversionReader(TOnPlaceholder onPlaceholder, TOnPlain onPlain)
      : OnPlaceholder(std::move(onPlaceholder)), OnPlain(std::move(onPlain)) {}

  // The next part; last for the text's last part.
  void Feed(std::u16string_view part, bool last);

 private:
  TOnPlaceholder OnPlaceholder;
  TOnPlain OnPlain;
  // The start of a conversion that the part after it decides.
  std::u16string Carry, Joined;
  std::string Type;
  int Argument = 0;
  int Unnumbered = 0;
};

// Which of the kinds empty, placeholders, edges, untranslated applies, in that
// order of precedence (placeholders: the texts read other arguments, or an
// argument as another type), and a message naming both texts; none when the
// text passes. Texts are the decoded units after the first "=".
struct TTextFault {
  TFindingKind Kind;
  std::string Message;  // UTF-8
};

std::optional<TTextFault> CompareWithReference(std::u16string_view text,
                                               std::u16string_view reference);

// A text too long to hold, as its units a part at a time; it may be asked for
// them again.
using TUnitText = std::function<void(const std::function<void(std::u16string_view)>& take)>;

// A fault whose message quotes such a text, and so comes a part at a time.
struct TLongTextFault {
  TFindingKind Kind;
  TLongText Message;
};

// CompareWithReference for such a text: the same kind and the same message,
// in memory that does not grow with the text.
std::optional<TLongTextFault> CompareLongWithReference(const TUnitText& text,
                                                       std::u16string_view reference);

// The units as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromUnits(std::u16string_view units);

}  // namespace kestrine
