// A file written whole or not at all: the new contents go to a temporary file
// beside it, which then takes its name in one step. A reader, or another
// program writing the same file, never sees it half written.
#pragma once

#include <string>
#include <string_view>

namespace kestrine {

// A symbolic link stays a link: the file at the end of its chain is replaced,
// or made when the link dangles. Throws TOutputError, naming the path and the
// system's reason, when the file cannot be written or is there and is not a
// regular file (a folder, a device, a FIFO, a socket); the file is then as it
// was. An interrupt or termination that comes during the write removes the
// temporary file before it ends the program. One write at a time.
void WriteWholeFile(const std::string& path, std::string_view contents);

}  // namespace kestrine
