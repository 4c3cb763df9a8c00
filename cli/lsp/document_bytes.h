// The bytes a document's check reads. When the editor's text is the file as
// the editor read it (its line ends, a byte-order mark taken off, bytes that
// are not UTF-8 shown as U+FFFD or read as Latin-1), the file's own bytes:
// the findings are those of the file on disk. Else the editor's text, behind
// the byte-order mark its file starts with when the editor took it off (it
// puts it back on saving), and with its rows ended as the file's when the
// file's all end in one way and the text's in another, as the editor saves it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "check/lint_check.h"
#include "lsp/offset_map.h"

namespace kestrine {

struct TDocumentBytes {
  TBlockSource Blocks;
  // Leads from the bytes to the text.
  TOffsetMap Map;
  // The editor's line end, where it shows the file's in its own: a fix's
  // new lines take it.
  std::optional<std::string_view> LineEnd;
};

// path: the document's file, if it is one. The text is borrowed, not copied.
TDocumentBytes DocumentBytes(std::string_view text, const std::optional<std::string>& path);

}  // namespace kestrine
