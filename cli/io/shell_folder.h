// The current folder as the shell that started the program reached it.
#pragma once

#include <optional>
#include <string>

namespace kestrine {

// What the shell says the current folder is ($PWD, kept through linked
// folders), unchecked; none where shells keep no such thing (Windows).
std::optional<std::string> ShellCurrentFolder();

}  // namespace kestrine
