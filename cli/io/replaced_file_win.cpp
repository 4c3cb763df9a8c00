#include "io/replaced_file.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "file_error.h"
#include "io/handle_win.h"
#include "io/output_error.h"
#include "long_path_win.h"
#include "wide_text_win.h"

namespace kestrine {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw TOutputError("Cannot write file \"" + detail::PathForMessage(path) + "\". " + reason);
}

[[noreturn]] void Fail(const std::string& path, unsigned long error) {
  Fail(path, SystemErrorText(error));
}

// The file a write replaces, in its extended-length form, and the attributes
// the new file keeps.
struct TReplacedFile {
  std::wstring Path;
  DWORD KeptAttributes = 0;
};

// What a replaced file keeps: archive is set on any file changed, and
// read-only is refused.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The file a write to target replaces: the file its symbolic links lead to, or
// target itself when nothing is there. Only a regular file that is not
// read-only is replaced.
TReplacedFile ReplacedFile(const std::wstring& target, const std::string& path) {
  const HANDLE handle =
      CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return {target, 0};
    Fail(path, error);
  }
  const THandleClosed closed(handle);
  // Refusals worded as on Linux: the system has no reason of its own for them.
  if (GetFileType(handle) != FILE_TYPE_DISK) Fail(path, "Not a regular file");
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle, &information)) Fail(path, GetLastError());
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) Fail(path, "Is a directory");
  // The move would refuse it too, but only once the new contents are written,
  // and for a reason that does not say why.
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
    Fail(path, "The file is read-only");
  }
  std::wstring finalPath(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(handle, finalPath.data(),
                                                   static_cast<DWORD>(finalPath.size()), 0);
    if (length == 0) Fail(path, GetLastError());
    if (length < finalPath.size()) {
      finalPath.resize(length);
      return {finalPath, information.dwFileAttributes & kKeptAttributes};
    }
    finalPath.resize(length);
  }
}

// The temporary file's name while it exists, for the console's handler, which
// runs on a thread of its own.
SRWLOCK TemporaryNameLock = SRWLOCK_INIT;
const wchar_t* TemporaryName = nullptr;

// Ctrl+C, Ctrl+Break and the console's closing end the program once the
// handlers return FALSE; the temporary file is removed first. It was opened
// to be shared for deletion, so it goes even while the write holds it.
BOOL WINAPI RemoveTemporaryFile(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    AcquireSRWLockExclusive(&TemporaryNameLock);
    if (TemporaryName != nullptr) DeleteFileW(TemporaryName);
    TemporaryName = nullptr;
    ReleaseSRWLockExclusive(&TemporaryNameLock);
  }
  return FALSE;
}

// While it lives, the console's ending events remove the temporary file first.
class TTemporaryFileRemovedOnSignal {
 public:
  TTemporaryFileRemovedOnSignal() : Installed(SetConsoleCtrlHandler(RemoveTemporaryFile, TRUE)) {}
  ~TTemporaryFileRemovedOnSignal() {
    Change([] { return static_cast<const wchar_t*>(nullptr); });
    if (Installed) SetConsoleCtrlHandler(RemoveTemporaryFile, FALSE);
  }
  TTemporaryFileRemovedOnSignal(const TTemporaryFileRemovedOnSignal&) = delete;
  TTemporaryFileRemovedOnSignal& operator=(const TTemporaryFileRemovedOnSignal&) = delete;

  // Runs change, which makes or removes the temporary file, with the handler
  // kept waiting, so that it knows the name exactly while the file exists:
  // name is what change leaves, or nullptr.
  template <class TChange>
  void Change(TChange change) {
    AcquireSRWLockExclusive(&TemporaryNameLock);
    TemporaryName = change();
    ReleaseSRWLockExclusive(&TemporaryNameLock);
  }

 private:
  bool Installed;
};

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view contents) {
  WriteWholeFile(path, [contents](const TContentsPart& write) { write(contents); });
}

void WriteWholeFile(const std::string& path,
                    const std::function<void(const TContentsPart& write)>& produce) {
  // A zero byte would end the path the system sees early.
  if (path.find('\0') != std::string::npos) Fail(path, ERROR_INVALID_NAME);
  std::wstring wide;
  if (const unsigned long error = WideFromUtf8(path, wide); error != 0) Fail(path, error);
  const TReplacedFile replaced = ReplacedFile(ExtendedLengthPath(wide), path);
  // A name of this process's own beside the file it replaces: another program
  // writing the same file writes its own temporary file, and the move is one step.
  static std::atomic<unsigned> made{0};
  const std::wstring temporary =
      ExtendedLengthPath(replaced.Path + L".new-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                         std::to_wstring(made++));
  TTemporaryFileRemovedOnSignal removedOnSignal;
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD error = ERROR_SUCCESS;
  removedOnSignal.Change([&]() -> const wchar_t* {
    handle = CreateFileW(
        temporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
        replaced.KeptAttributes != 0 ? replaced.KeptAttributes : FILE_ATTRIBUTE_NORMAL, nullptr);
    error = GetLastError();
    return handle == INVALID_HANDLE_VALUE ? nullptr : temporary.c_str();
  });
  if (handle == INVALID_HANDLE_VALUE) Fail(path, error);
  const auto removeAndFail = [&](unsigned long reason) {
    removedOnSignal.Change([&]() -> const wchar_t* {
      DeleteFileW(temporary.c_str());
      return nullptr;
    });
    Fail(path, reason);
  };
  const auto closeAndFail = [&](unsigned long reason) {
    CloseHandle(handle);
    removeAndFail(reason);
  };
  // A write that fails stops the producer, whose own exceptions go on.
  struct TWriteFailed {
    unsigned long Reason;
  };
  try {
    produce([handle](std::string_view part) {
      while (!part.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(part.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle, part.data(), chunk, &written, nullptr)) {
          throw TWriteFailed{GetLastError()};
        }
        part.remove_prefix(written);
      }
    });
  } catch (const TWriteFailed& failed) {
    closeAndFail(failed.Reason);
  } catch (...) {
    CloseHandle(handle);
    removedOnSignal.Change([&]() -> const wchar_t* {
      DeleteFileW(temporary.c_str());
      return nullptr;
    });
    throw;
  }
  if (!FlushFileBuffers(handle)) closeAndFail(GetLastError());
  CloseHandle(handle);
  removedOnSignal.Change([&]() -> const wchar_t* {
    const bool moved = MoveFileExW(temporary.c_str(), replaced.Path.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    error = moved ? ERROR_SUCCESS : GetLastError();
    return moved ? nullptr : temporary.c_str();
  });
  if (error != ERROR_SUCCESS) removeAndFail(error);
}

}  // namespace kestrine
