#include "io/console_text_win.h"

#include <windows.h>

#include <algorithm>

#include "io/utf8_blocks.h"

namespace kestrine {

bool TConsoleText::Write(std::string_view utf8) {
  if (!Held.empty()) {
    // Finish the held character with the continuation bytes it still lacks.
    const std::size_t lacking =
        Utf8SequenceLength(static_cast<unsigned char>(Held.front())) - Held.size();
    std::size_t taken = 0;
    while (taken < lacking && taken < utf8.size() &&
           IsUtf8Continuation(static_cast<unsigned char>(utf8[taken]))) {
      ++taken;
    }
    Held.append(utf8.substr(0, taken));
    utf8.remove_prefix(taken);
    if (taken < lacking && utf8.empty()) return true;
    // Whole, or cut short by a byte that cannot continue it (then U+FFFD).
    if (!Finish()) return false;
  }
  const std::size_t whole = WholeCharactersPrefix(utf8);
  Held.assign(utf8.substr(whole));
  return WriteWhole(utf8.substr(0, whole));
}

bool TConsoleText::Finish() {
  const std::string held = std::move(Held);
  Held.clear();
  return WriteWhole(held);
}

bool TConsoleText::WriteWhole(std::string_view utf8) {
  while (!utf8.empty()) {
    // A piece of at most MaxWideBlock bytes gives at most as many UTF-16 units.
    std::size_t piece = std::min(utf8.size(), MaxWideBlock);
    if (piece < utf8.size()) {
      const std::size_t whole = WholeCharactersPrefix(utf8.substr(0, piece));
      if (whole > 0) piece = whole;
    }
    const int count = static_cast<int>(piece);
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), count, nullptr, 0);
    if (size <= 0) return false;
    Wide.resize(static_cast<std::size_t>(size));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), count, Wide.data(), size);
    if (!WriteWide(Wide)) return false;
    utf8.remove_prefix(piece);
  }
  return true;
}

}  // namespace kestrine
