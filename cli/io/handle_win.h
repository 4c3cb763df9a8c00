// A Windows handle closed when its holder goes out of scope, however the
// scope is left.
#pragma once

#include <windows.h>

namespace kestrine {

class THandleClosed {
 public:
  explicit THandleClosed(HANDLE handle) : Handle(handle) {}
  ~THandleClosed() { CloseHandle(Handle); }
  THandleClosed(const THandleClosed&) = delete;
  THandleClosed& operator=(const THandleClosed&) = delete;

 private:
  HANDLE Handle;
};

}  // namespace kestrine
