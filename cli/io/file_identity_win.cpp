#include <windows.h>

#include "file_error.h"
#include "io/file_identity.h"
#include "io/handle_win.h"
#include "long_path_win.h"
#include "wide_text_win.h"

namespace kestrine {
namespace {

// The facts of an open handle; its file's identity when the system keeps one.
TFileFacts FactsOfHandle(HANDLE handle, const std::string& path) {
  TFileFacts facts;
  SetLastError(ERROR_SUCCESS);
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != ERROR_SUCCESS) {
    throw OpenError(path, SystemErrorText(GetLastError()));
  }
  facts.Kind = TFileKind::Other;
  if (type != FILE_TYPE_DISK) return facts;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle, &information)) {
    throw OpenError(path, SystemErrorText(GetLastError()));
  }
  facts.Kind = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TFileKind::Folder
                                                                              : TFileKind::Regular;
  facts.Identity =
      TFileIdentity{information.dwVolumeSerialNumber,
                    (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
  return facts;
}

}  // namespace

TFileFacts FactsOf(const std::string& path) {
  if (path == "-") {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE) return {};
    return FactsOfHandle(input, path);
  }
  // A zero byte would end the path the system sees early.
  if (path.find('\0') != std::string::npos)
    throw OpenError(path, SystemErrorText(ERROR_INVALID_NAME));
  std::wstring wide;
  if (const DWORD error = WideFromUtf8(path, wide); error != ERROR_SUCCESS) {
    throw OpenError(path, SystemErrorText(error));
  }
  // No access asked for: the facts are read even of a file another program
  // holds open; backup semantics open a folder too.
  const HANDLE handle = CreateFileW(ExtendedLengthPath(wide).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    throw OpenError(path, SystemErrorText(error));
  }
  const THandleClosed closed(handle);
  return FactsOfHandle(handle, path);
}

}  // namespace kestrine
