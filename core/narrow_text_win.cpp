// The narrow-text seam on Windows: the system's own conversion in the ANSI code
// page of the running thread, with the system's substitutes for characters the
// code page lacks.
#include <windows.h>

#include <stdexcept>

#include "ascii.h"
#include "narrow_text.h"
#include "wide_text_win.h"

namespace kestrine {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide text is UTF-16");

[[noreturn]] void ThrowConversionFailure(const char* direction) {
  throw std::runtime_error(std::string("Cannot convert text ") + direction + ". " +
                           SystemErrorText(GetLastError()));
}

}  // namespace

TNarrowText NarrowFromUnits(std::u16string_view units) {
  if (IsAscii(units)) return TNarrowText(units.begin(), units.end());

  const auto* wide = reinterpret_cast<const wchar_t*>(units.data());
  const int count = ConversionLength(units.size());
  // No flags and no default character of our own: a character the code page
  // lacks takes the system's closest match, else the code page's default.
  const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, wide, count, nullptr, 0, nullptr, nullptr);
  if (size == 0) ThrowConversionFailure("to the ANSI code page");
  TNarrowText narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_THREAD_ACP, 0, wide, count, narrow.data(), size, nullptr, nullptr);
  return narrow;
}

std::string Utf8FromNarrow(std::string_view narrow) {
  if (IsAscii(narrow)) return std::string(narrow);

  const int count = ConversionLength(narrow.size());
  const int size = MultiByteToWideChar(CP_THREAD_ACP, 0, narrow.data(), count, nullptr, 0);
  if (size == 0) ThrowConversionFailure("from the ANSI code page");
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_THREAD_ACP, 0, narrow.data(), count, wide.data(), size);
  return Utf8FromWide(wide);
}

}  // namespace kestrine
