// Narrow text: the byte strings the checker compares and shows. The original
// system used the ANSI code page of the running thread; this build stands in
// the Japanese Shift-JIS code page (CP932) for it. This header is the one seam
// to that conversion: a port swaps its implementation file, nothing else.
#pragma once

#include <string>
#include <string_view>

namespace kestrine {

using TNarrowText = std::string;

// 16-bit code units to narrow text. A character the code page lacks becomes
// the converter's closest match, or "?" when it has none; a lone surrogate
// becomes "?".
TNarrowText NarrowFromUnits(std::u16string_view units);

// Narrow text back to Unicode, for showing it.
std::string Utf8FromNarrow(std::string_view narrow);

}  // namespace kestrine
