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
#include "check/placeholders.h"

namespace kestrine {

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

}  // namespace kestrine
