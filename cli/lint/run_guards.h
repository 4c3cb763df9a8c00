// What a run must refuse before it checks any file: writing its baseline over
// a file it reads, over a file that is no baseline or over what is no regular
// file, and reading one stream twice.
#pragma once

#include <optional>
#include <string>

#include "setup/lint_settings.h"

namespace kestrine {

// Why the run cannot start, as one line without the program's name; none
// when it can.
std::optional<std::string> RunRefusal(const TLintSettings& settings);

}  // namespace kestrine
