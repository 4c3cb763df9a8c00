// The bytes a document's check reads, so that the notes that depend on the
// bytes on disk come from them: the file's bytes when the editor's text is
// those bytes as it decoded them (bytes that are not UTF-8 shown as U+FFFD,
// the byte-order mark taken off); else the editor's text, behind the
// byte-order mark its file starts with when the editor took the mark off (it
// puts it back on saving).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "check/lint_check.h"

namespace kestrine {

// path: the document's file, if it is one. The text is borrowed, not copied.
TBlockSource DocumentBytes(std::string_view text, const std::optional<std::string>& path);

}  // namespace kestrine
