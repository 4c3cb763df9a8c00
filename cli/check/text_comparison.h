// A translated text held against the reference translation's text for the
// same key: the faults a translator makes that the key check cannot see.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"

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

// The units as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromUnits(std::u16string_view units);

}  // namespace kestrine
