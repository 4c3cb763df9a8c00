// What edits make of a file, as a unified diff: rows end at CR, LF or CR LF,
// as an editor shows them, and each hunk shows three rows around the rows the
// edits change. The file is read again a range at a time: the diff of a file
// of any size takes memory for where its rows start, not for its bytes.
#pragma once

#include <string_view>

#include "check/file_edits.h"
#include "io/output_buffer.h"

namespace kestrine {

// Writes the diff of the file named name (UTF-8) once the rewrite's edits are
// made; nothing when there are none. The edits change what they replace
// (DropEditsThatChangeNothing).
void WriteUnifiedDiff(TOutputBuffer& out, std::string_view name, const TRewrite& rewrite);

}  // namespace kestrine
