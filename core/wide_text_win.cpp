/*
 * Converts between UTF-8 and Windows wide text, and words system error codes as UTF-8. Each
 * conversion calls the system twice, first without a buffer to learn the size, then to fill a
 * string of that size. WideFromUtf8 returns a failed conversion as an error code while
 * Utf8FromWide throws, but text longer than an int can count throws from both.
 */
#include "wide_text_win.h"

#include <windows.h>

#include <climits>
#include <memory>
#include <stdexcept>

namespace kestrine {
namespace {

struct TLocalFree {
  void operator()(wchar_t* text) const { LocalFree(text); }
};

bool EndsAMessage(wchar_t c) {
  return c == L'.' || c == L' ' || c == L'\r' || c == L'\n';
}

}  // namespace

int ConversionLength(std::size_t size) {
  if (size > static_cast<std::size_t>(INT_MAX)) {
    throw std::length_error("Text too long to convert: " + std::to_string(size) + " units");
  }
  return static_cast<int>(size);
}

unsigned long WideFromUtf8(std::string_view utf8, std::wstring& wide) {
  wide.clear();
  // The system call treats a length of 0 as an error, so empty text must return before it.
  if (utf8.empty()) return ERROR_SUCCESS;
  const int count = ConversionLength(utf8.size());
  const int size =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), count, nullptr, 0);
  if (size == 0) return GetLastError();
  wide.resize(static_cast<std::size_t>(size));
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), count, wide.data(), size);
  return ERROR_SUCCESS;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int count = ConversionLength(wide.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), count, nullptr, 0, nullptr, nullptr);
  if (size == 0) {
    // Only the number is given, because SystemErrorText itself calls this function.
    throw std::runtime_error("Cannot convert text to UTF-8: system error " +
                             std::to_string(GetLastError()));
  }
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), count, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::string SystemErrorText(unsigned long error) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // The system allocated this buffer, so LocalFree must release it, also when the conversion below
  // throws.
  const std::unique_ptr<wchar_t, TLocalFree> owned(buffer);
  if (length == 0) return "System error " + std::to_string(error);
  std::wstring_view text(buffer, length);
  while (!text.empty() && EndsAMessage(text.back())) text.remove_suffix(1);
  return Utf8FromWide(text);
}

}  // namespace kestrine
