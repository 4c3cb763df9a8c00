// The application object of the native window program: a window never seen on
// screen that owns the main window, carries the application title and with it
// the task-bar entry (the main window, a tool window, has none of its own),
// shows the error box and runs the message loop.
#pragma once

#include <windows.h>

#include <string>

#include "system_dialogs.h"

namespace kestrine {

class TApplication {
 public:
  TApplication(HINSTANCE instance, TSystemDialogs& dialogs);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  HINSTANCE Instance() const { return InstanceHandle; }
  HWND Handle() const { return Window; }
  TSystemDialogs& Dialogs() const { return SystemDialogs; }

  void SetTitle(const std::wstring& title);
  std::wstring Title() const;

  // The main window's owner shows it on the task bar: at no size, so that
  // only its entry is seen; minimised, it hides the windows it owns.
  void ShowTaskBarEntry(bool minimised);

  // The error box: OK and the error icon, captioned with the application title.
  // The message is UTF-8; the box adds the full stop where one is due.
  void ShowErrorBox(const std::string& message);

  // Posts the quit request that ends the message loop.
  void RequestQuit();

  // Handles messages until the quit request; keyboard navigation (Tab) goes
  // through dialogWindow. Returns the quit request's exit code.
  int Run(HWND dialogWindow);

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HINSTANCE InstanceHandle;
  TSystemDialogs& SystemDialogs;
  HWND Window;
};

}  // namespace kestrine
