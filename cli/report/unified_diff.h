// What edits make of a file, as a unified diff: rows end at CR, LF or CR LF,
// as an editor shows them, and each hunk shows three rows around the rows the
// edits change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/file_edits.h"

namespace kestrine {

// Appends the diff of the file named name (UTF-8) whose bytes are before,
// once edits are made; nothing when they change nothing.
void AppendUnifiedDiff(std::string& out, std::string_view name, std::string_view before,
                       const std::vector<TFileEdit>& edits);

}  // namespace kestrine
