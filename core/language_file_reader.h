// Reading a language file into lines of narrow text:
// bytes -> TLineSplitter -> raw lines -> DecodeLine -> NarrowFromUnits -> lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "narrow_text.h"

namespace kestrine {

using TLineSink = std::function<void(TNarrowText&& line)>;

// Decodes one raw line and converts it to narrow text.
TNarrowText NarrowLineFromRaw(std::string_view raw);

// Narrow text of UTF-8 text such as a caption or a path, by the same decoder.
TNarrowText NarrowFromUtf8(std::string_view utf8);

// Reads the file at path to its end and hands each line to onLine, in order.
// Throws TFileError when the file cannot be opened or a read fails; the lines
// handed over before a failed read stay handed over.
void ReadLanguageFile(const std::string& path, const TLineSink& onLine);

// The same for bytes already in memory.
void ReadLanguageBytes(std::string_view bytes, const TLineSink& onLine);

}  // namespace kestrine
