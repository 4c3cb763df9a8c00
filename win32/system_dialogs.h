// The system's modal dialogs as the window uses them: the file-open dialog and
// the message box. The program uses the system's; tests answer in their stead
// and look at what they were asked.
#pragma once

#include <windows.h>

#include <commdlg.h>

namespace kestrine {

class TSystemDialogs {
 public:
  virtual ~TSystemDialogs() = default;

  // GetOpenFileNameW: true when a file was chosen; false when cancelled or
  // failed, which OpenFileNameError (CommDlgExtendedError) tells apart.
  virtual bool OpenFileName(OPENFILENAMEW& settings);
  virtual unsigned long OpenFileNameError();

  // MessageBoxW.
  virtual int MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
};

}  // namespace kestrine
