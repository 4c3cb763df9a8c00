// The printf-style conversions of a translated text: what each reads, and in
// which order, so that a translation can be held against its reference.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The arguments the placeholders read, each with its type, in argument order;
// a text that reads one argument twice alike lists it once. The types point
// into placeholders.
std::vector<std::pair<int, std::string_view>> ArgumentTypes(
    const std::vector<TPlaceholder>& placeholders);

// Whether both texts read the same arguments as the same types: "%2$s %1$d"
// reads what "%d %s" reads, in another order, which a translation may need.
bool SameArguments(const std::vector<TPlaceholder>& a, const std::vector<TPlaceholder>& b);

}  // namespace kestrine
