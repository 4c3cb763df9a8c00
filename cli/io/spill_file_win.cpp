/*
 * Holds text in a temporary file kept open through one handle, whose closing also deletes it.
 * Writing and reading share that handle's file pointer: ReadRange moves it to the wanted offset,
 * reads block by block, and puts it back at the end. The function given to ReadRange must
 * therefore not write to the same file.
 */
#include "io/spill_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "io/output_buffer.h"
#include "wide_text_win.h"

namespace kestrine {
TSpillFile::TSpillFile() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH)
    Fail("find the temporary folder", static_cast<int>(GetLastError()));
  Folder = Utf8FromWide(std::wstring(folder, length));
  wchar_t name[MAX_PATH + 1];
  // With 0 as its number, GetTempFileNameW picks a free name and creates an empty file under it,
  // so the open below must accept a file that already exists.
  if (GetTempFileNameW(folder, L"kes", 0, name) == 0) {
    Fail("create a temporary file", static_cast<int>(GetLastError()));
  }
  // Only this process may open it, and the system deletes it when it closes.
  const HANDLE handle = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // The error is read before DeleteFileW can replace it. The empty file is deleted by hand, as
    // no handle exists to delete it on closing.
    const DWORD error = GetLastError();
    DeleteFileW(name);
    Fail("create a temporary file", static_cast<int>(error));
  }
  Handle = handle;
}

TSpillFile::~TSpillFile() {
  if (Handle != nullptr) CloseHandle(static_cast<HANDLE>(Handle));
}

void TSpillFile::Fail(const char* doing, int error) const {
  throw TOutputError(std::string("Cannot ") + doing + " in \"" + Folder + "\". " +
                     SystemErrorText(static_cast<unsigned long>(error)));
}

void TSpillFile::Write(const char* bytes, std::size_t count) {
  while (count > 0) {
    // WriteFile counts in 32 bits, so a larger size is split: 2.5 GiB goes as 1, 1 and 0.5 GiB.
    const DWORD chunk = count > (1u << 30) ? (1u << 30) : static_cast<DWORD>(count);
    DWORD written = 0;
    if (!WriteFile(static_cast<HANDLE>(Handle), bytes, chunk, &written, nullptr)) {
      Fail("write a temporary file", static_cast<int>(GetLastError()));
    }
    bytes += written;
    count -= written;
  }
}

void TSpillFile::CopyTo(TOutputBuffer& out) {
  ReadBlocks([&out](std::string_view block) {
    out.Append(block);
    out.Drain();
  });
}

void TSpillFile::ReadRange(std::int64_t offset, std::int64_t count,
                           const std::function<void(std::string_view)>& take) {
  const auto handle = static_cast<HANDLE>(Handle);
  LARGE_INTEGER start{};
  start.QuadPart = offset;
  if (!SetFilePointerEx(handle, start, nullptr, FILE_BEGIN)) {
    Fail("read a temporary file", static_cast<int>(GetLastError()));
  }
  std::vector<char> block(TOutputBuffer::kBlockSize);
  std::int64_t left = count;
  while (left > 0) {
    const auto wanted =
        static_cast<DWORD>(std::min<std::int64_t>(left, static_cast<std::int64_t>(block.size())));
    DWORD got = 0;
    if (!ReadFile(handle, block.data(), wanted, &got, nullptr)) {
      Fail("read a temporary file", static_cast<int>(GetLastError()));
    }
    // Reading nothing marks the end of the file; this is what stops ReadBlocks, which asks for
    // INT64_MAX bytes.
    if (got == 0) break;
    left -= got;
    take(std::string_view(block.data(), got));
  }
  // Writing goes on at the end.
  const LARGE_INTEGER none{};
  // Without this, after reading the first 20 of 100 bytes, the next Write would overwrite from
  // byte 20.
  if (!SetFilePointerEx(handle, none, nullptr, FILE_END)) {
    Fail("read a temporary file", static_cast<int>(GetLastError()));
  }
}

}  // namespace kestrine
