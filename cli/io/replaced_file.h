// A file written whole or not at all: the new contents go to a temporary file
// beside it, which then takes its name in one step. A reader, or another
// program writing the same file, never sees it half written.
#pragma once

#include <string>
#include <string_view>

namespace kestrine {

// Throws TOutputError, naming the path and the system's reason, when the file
// cannot be written; the file is then as it was.
void WriteWholeFile(const std::string& path, std::string_view contents);

}  // namespace kestrine
