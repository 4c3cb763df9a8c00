// Text on its way to the screen: UTF-8 to the UTF-16 of the system's "W" calls.
#pragma once

#include <string>
#include <string_view>

#include "narrow_text.h"

namespace kestrine {

// A byte that is not part of valid UTF-8 shows as U+FFFD: what is shown can
// always be shown.
std::wstring ShownWide(std::string_view utf8);

// Narrow text as the system shows it: through the narrow-text seam.
std::wstring ShownWideFromNarrow(std::string_view narrow);

// Wide text from the system (a control's, a list item's) as narrow text.
TNarrowText NarrowFromWide(std::wstring_view wide);

}  // namespace kestrine
