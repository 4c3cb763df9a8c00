/*
 * Passes each call straight to the system; read the dialog's error before another common dialog
 * call replaces it.
 */
#include "system_dialogs.h"

namespace kestrine {

bool TSystemDialogs::OpenFileName(OPENFILENAMEW& settings) {
  return GetOpenFileNameW(&settings) != FALSE;
}

unsigned long TSystemDialogs::OpenFileNameError() {
  return CommDlgExtendedError();
}

int TSystemDialogs::MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
  return MessageBoxW(owner, text, caption, type);
}

}  // namespace kestrine
