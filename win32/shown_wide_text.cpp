/*
 * Converts between UTF-8, narrow text and the system's UTF-16; narrow text goes through UTF-8 on
 * its way to wide.
 */
#include "shown_wide_text.h"

#include <windows.h>

#include "wide_text_win.h"

namespace kestrine {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide text is UTF-16");

std::wstring ShownWide(std::string_view utf8) {
  // MultiByteToWideChar fails on a length of zero, so empty text returns early.
  if (utf8.empty()) return {};
  const int count = ConversionLength(utf8.size());
  // No MB_ERR_INVALID_CHARS: invalid bytes become U+FFFD instead of failing.
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), count, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  // The count covers no terminating zero, so none is written: "abc" gives size 3.
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), count, wide.data(), size);
  return wide;
}

std::wstring ShownWideFromNarrow(std::string_view narrow) {
  return ShownWide(Utf8FromNarrow(narrow));
}

TNarrowText NarrowFromWide(std::wstring_view wide) {
  return NarrowFromUnits(
      std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace kestrine
