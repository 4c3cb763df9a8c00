// A key's text in a reference translation, as the editor is shown it.
#pragma once

#include <string>
#include <string_view>

#include "check/reference_texts.h"

namespace kestrine {

// Valid UTF-8; empty when there are no texts or they do not give the key.
std::string ReferenceTextShown(const TReferenceTexts* texts, std::string_view narrowKey);

}  // namespace kestrine
