// The bytes a document's check reads: the editor's text, behind the
// byte-order mark its file starts with when the editor took the mark off as it
// decoded the file (it puts it back on saving), so that the check sees the
// bytes as on disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "check/lint_check.h"

namespace kestrine {

// path: the document's file, if it is one. The text is borrowed, not copied.
TBlockSource DocumentBytes(std::string_view text, const std::optional<std::string>& path);

}  // namespace kestrine
