/*
 * Short and already prefixed paths pass through; others are made full, then prefixed by their
 * form.
 */
#include "long_path_win.h"

#include <windows.h>

namespace kestrine {
namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::wstring ExtendedLengthPath(const std::wstring& path) {
  if (path.size() < MAX_PATH || StartsWith(path, L"\\\\?\\") || StartsWith(path, L"\\\\.\\")) {
    return path;
  }
  const DWORD room = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (room == 0) return path;  // the open that follows reports why
  std::wstring full(room, L'\0');
  // The first call's size counts the terminating null, the second's does not, so this trims it.
  full.resize(GetFullPathNameW(path.c_str(), room, full.data(), nullptr));
  // "\\server\share" becomes "\\?\UNC\server\share".
  if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  if (full.size() > 2 && full[1] == L':') return L"\\\\?\\" + full;
  return full;
}

}  // namespace kestrine
