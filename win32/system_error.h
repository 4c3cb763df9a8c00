// Failures of the window system's calls, as errors the error box shows.
#pragma once

#include <string>

namespace kestrine {

// Throws std::runtime_error: what, a full stop, and the system's reason for
// the last error of this thread.
[[noreturn]] void ThrowSystemError(const std::string& what);

}  // namespace kestrine
