/*
 * Throws the thread's last error as text, so call it right after the failure.
 */
#include "system_error.h"

#include <windows.h>

#include <stdexcept>

#include "wide_text_win.h"

namespace kestrine {

void ThrowSystemError(const std::string& what) {
  throw std::runtime_error(what + ". " + SystemErrorText(GetLastError()));
}

}  // namespace kestrine
