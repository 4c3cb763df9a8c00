// How a line is shown wherever it is shown (the window's panes, the command
// line's panes and text): a control character would break the row, move the
// cursor or vanish, so each one shows as its symbol from the Control Pictures
// block instead (U+2400 + the code, DEL as U+2421). What is compared and what
// JSON carries stays the exact text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "pane_rows.h"

namespace kestrine {

// Hands append(std::string_view) the pieces of utf8 as shown, in order: the
// runs without a control character, and a symbol for each C0 control and DEL.
// These bytes never occur inside a multibyte character, in UTF-8 or in
// Shift-JIS, so the rule works byte by byte.
template <typename TAppend>
void ForEachShownPiece(std::string_view utf8, TAppend&& append) {
  std::size_t done = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte >= 0x20 && byte != 0x7F) continue;
    if (i > done) append(utf8.substr(done, i - done));
    // U+2400 + byte (U+2421 for DEL) in UTF-8: E2 90 80+.
    const unsigned char code = byte == 0x7F ? 0x21 : byte;
    const char picture[3] = {'\xE2', '\x90', static_cast<char>(0x80 + code)};
    append(std::string_view(picture, sizeof picture));
    done = i + 1;
  }
  if (utf8.size() > done) append(utf8.substr(done));
}

// utf8 with every C0 control and DEL replaced by its symbol.
std::string ShowControls(std::string_view utf8);

// Appends ShowControls(utf8) to out.
void AppendShown(std::string& out, std::string_view utf8);

// The narrow rows as UTF-8, controls shown as symbols, joined by separator
// (the toolkit's own line break).
std::string ShownRows(const TPaneRows& rows, std::string_view separator);

}  // namespace kestrine
