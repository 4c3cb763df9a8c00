// A file written whole or not at all: the new contents go to a temporary file
// beside it, which is synced and then takes its name in one step. A reader, or
// another program writing the same file, never sees it half written.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kestrine {

// A symbolic link stays a link: the file at the end of its chain is replaced,
// or made when the link dangles. The replaced file keeps its permission bits
// and its group, and its owner where the writer may give it (as root); a
// set-ID bit stays only with the owner or group it runs as. A hard link is not
// kept: the file's other names keep the old contents. On Windows it keeps its
// hidden, system and not-indexed attributes. A new file takes the mode any new
// file gets.
//
// Throws TOutputError, naming the path and the system's reason, when the file
// cannot be written, is read-only (no write permission at all, even for root;
// the read-only attribute on Windows) or is there and is not a regular file (a
// folder, a device, a FIFO, a socket); the file is then as it was and no
// temporary file is left.
//
// A signal whose default action ends the program (an interrupt, a hangup,
// termination, a timer, the file size limit and the like) removes the
// temporary file before it ends the program; one the program ignores or
// handles is left to it, and the write goes on. SIGKILL cannot be caught and
// leaves the temporary file, as a power cut would. On Windows the console's
// Ctrl+C, Ctrl+Break and closing remove it. One write at a time.
void WriteWholeFile(const std::string& path, std::string_view contents);

// Hands the new contents on, a part at a time.
using TContentsPart = std::function<void(std::string_view part)>;

// The same, with the contents written as produce hands them to write: a file
// of any size in bounded memory. An exception from produce leaves the file as
// it was, and no temporary file, and goes on.
void WriteWholeFile(const std::string& path,
                    const std::function<void(const TContentsPart& write)>& produce);

}  // namespace kestrine
