#include "io/replaced_file.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "io/output_error.h"
#include "long_path_win.h"
#include "wide_text_win.h"

namespace kestrine {
namespace {

[[noreturn]] void Fail(const std::string& path, unsigned long error) {
  throw TOutputError("Cannot write file \"" + path + "\". " + SystemErrorText(error));
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view contents) {
  std::wstring wide;
  if (const unsigned long error = WideFromUtf8(path, wide); error != 0) Fail(path, error);
  const std::wstring target = ExtendedLengthPath(wide);
  // A name of this process's own: another program writing the same file
  // writes its own temporary file.
  static std::atomic<unsigned> made{0};
  const std::wstring temporary = ExtendedLengthPath(
      wide + L".new-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(made++));
  const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) Fail(path, GetLastError());
  const auto failWith = [&](unsigned long error) {
    CloseHandle(handle);
    DeleteFileW(temporary.c_str());
    Fail(path, error);
  };
  while (!contents.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle, contents.data(), chunk, &written, nullptr)) failWith(GetLastError());
    contents.remove_prefix(written);
  }
  if (!FlushFileBuffers(handle)) failWith(GetLastError());
  CloseHandle(handle);
  if (!MoveFileExW(temporary.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    Fail(path, error);
  }
}

}  // namespace kestrine
