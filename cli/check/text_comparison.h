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
#include "check/placeholders.h"
#include "check/quoted_text.h"
#include "check/reference_text.h"

namespace kestrine {

// A text, as its decoded units after the first "=", a part at a time; it may
// be asked for them again. A text held whole is a text of one part.
using TUnitText = std::function<void(const std::function<void(std::u16string_view)>& take)>;

// Which of the kinds empty, placeholders, edges, untranslated applies, in that
// order of precedence (placeholders: the texts read other arguments, or an
// argument as another type), as the row of its finding, with what the
// finding describes of each text; none when the text passes. Memory does not
// grow with the text, nor with the reference's.
struct TTextFault {
  TFindingId Id = TFindingId::EmptyText;
  // Their placeholders, or their blanks at the edge that differs.
  TQuotedText Detail, ReferenceDetail;
};

std::optional<TTextFault> CompareWithReference(const TUnitText& text,
                                               const TReferenceText& reference);

// The text without the blanks at its edges: what two texts are compared by
// when what they say is asked, not where they stand.
std::u16string_view WithoutEdgeBlanks(std::u16string_view text);

// A UTF-8 text with the reference's blanks at its edges in place of its own:
// what a text found at fault for its edges becomes once mended. The bytes
// between its blanks are kept as they are.
std::string WithEdgesOf(std::string_view utf8, std::u16string_view reference);

}  // namespace kestrine
