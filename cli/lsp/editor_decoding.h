// Whether an editor's text is a file's bytes as the editor read them. An
// editor may take off a byte-order mark, end its rows with its own line ends
// (CR LF, CR or LF, each standing for any of them), and show bytes that are
// not UTF-8 as U+FFFD (once a run of them, once a byte, or once a maximal
// subpart, as the Unicode standard recommends) or read every byte above 0x7F
// as Latin-1. Each such reading is tried; every other byte must be the same.
#pragma once

#include <optional>
#include <string_view>

#include "lsp/offset_map.h"

namespace kestrine {

struct TEditorReading {
  // Leads from the bytes to the text.
  TOffsetMap Map;
  // The editor's line end, where it put its own for the file's.
  std::optional<std::string_view> LineEnd;
};

// None when the text is not the bytes, read in any of those ways: it was
// changed since.
std::optional<TEditorReading> EditorReadingOf(std::string_view bytes, std::string_view text);

}  // namespace kestrine
