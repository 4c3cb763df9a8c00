// The file layer seam on Windows: CreateFileW with no sharing, GetFileSizeEx
// and ReadFile.
#include <windows.h>

#include <algorithm>

#include "file_source.h"
#include "long_path_win.h"
#include "wide_text_win.h"

namespace kestrine {
namespace {

// Paths reach the core as UTF-8; the system's wide calls take UTF-16. A path
// with a zero byte in it would name a shorter path, so it names none. A path
// beyond 260 characters opens only in its extended-length form.
DWORD WidePath(const std::string& path, std::wstring& wide) {
  if (path.find('\0') != std::string::npos) return ERROR_INVALID_NAME;
  const DWORD error = WideFromUtf8(path, wide);
  if (error == ERROR_SUCCESS) wide = ExtendedLengthPath(wide);
  return error;
}

// What the handle is: a disk file, a pipe, a character device...
DWORD FileType(void* handle, const std::string& path) {
  SetLastError(ERROR_SUCCESS);
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != ERROR_SUCCESS) {
    throw ReadError(path, SystemErrorText(GetLastError()));
  }
  return type;
}

}  // namespace

TFileSource::TFileSource(const std::string& path) : Path(path), Handle(INVALID_HANDLE_VALUE) {
  std::wstring widePath;
  if (const DWORD error = WidePath(path, widePath); error != ERROR_SUCCESS) {
    throw OpenError(path, SystemErrorText(error));
  }
  // Share mode 0, no sharing: while another program holds the file open the
  // open fails, and no one else opens it while it is read. A folder fails to
  // open as well, since it is asked for without backup semantics.
  Handle = CreateFileW(widePath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (Handle == INVALID_HANDLE_VALUE) throw OpenError(path, SystemErrorText(GetLastError()));
}

TFileSource::~TFileSource() {
  CloseHandle(Handle);
}

std::int64_t TFileSource::Size() const {
  if (FileType(Handle, Path) != FILE_TYPE_DISK) return 0;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(Handle, &size)) throw ReadError(Path, SystemErrorText(GetLastError()));
  return size.QuadPart;
}

bool TFileSource::IsStream() const {
  return FileType(Handle, Path) == FILE_TYPE_PIPE;
}

std::size_t TFileSource::Read(char* buffer, std::size_t count) {
  const auto wanted = static_cast<DWORD>(std::min<std::size_t>(count, DWORD{1} << 30));
  DWORD got = 0;
  if (!ReadFile(Handle, buffer, wanted, &got, nullptr)) {
    // A pipe whose writer has closed it is at its end.
    if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
    throw ReadError(Path, SystemErrorText(GetLastError()));
  }
  return got;
}

}  // namespace kestrine
