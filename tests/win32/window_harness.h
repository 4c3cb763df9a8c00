// Runs the native main window in this process the way a user would: the file
// dialog gets a path (or is cancelled), every error box is read and closed
// with OK. Tests then look at what the window shows.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "TMain.h"
#include "application.h"
#include "check_run.h"
#include "system_dialogs.h"

namespace kestrine::testing {

// What the user does in the file dialog.
struct TDialogAnswer {
  bool Choose = false;  // false: cancels
  std::string Path;     // UTF-8
};

// The dialog's settings at the moment it was asked for.
struct TSeenDialog {
  bool Shown = false;
  HWND Owner = nullptr;
  std::wstring Title;
  std::wstring Filter;  // with its zeros, up to the empty entry that ends it
  DWORD FilterIndex = 0;
  DWORD Flags = 0;
  std::wstring InitialFolder;
  DWORD PathRoom = 0;
  std::wstring DefaultExtension;
};

struct TSeenErrorBox {
  HWND Owner = nullptr;
  std::wstring Caption;
  std::wstring Text;
  UINT Type = 0;
};

class TScriptedDialogs : public TSystemDialogs {
 public:
  explicit TScriptedDialogs(TDialogAnswer answer) : Answer(std::move(answer)) {}

  bool OpenFileName(OPENFILENAMEW& settings) override;
  unsigned long OpenFileNameError() override { return 0; }
  int MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override;

  TSeenDialog Dialog;
  std::vector<TSeenErrorBox> ErrorBoxes;

 private:
  TDialogAnswer Answer;
};

// One start of the program: application object, check run and main window.
struct TWindowRun {
  std::unique_ptr<TScriptedDialogs> Dialogs;
  std::unique_ptr<TApplication> Application;
  std::unique_ptr<TCheckRun> Run;
  std::unique_ptr<TMain> Main;
};

// Creates the main window, which runs the check, answering its dialog.
TWindowRun OpenWindow(const TDialogAnswer& answer);

// Takes a pending quit request off this thread's queue; its exit code, or -1
// when there was none.
int TakeQuitRequest();

// A control's text (WM_GETTEXT, so another process's control answers too), as
// UTF-8 with "\n" for the system's line ends.
std::string ControlText(HWND control);

// The component of the main window named in the definition.
HWND Component(HWND mainWindow, const char* name);

// What the five panes show, laid out as kestrine-lint --format=panes prints
// them: per pane its label's text after "== ", then its lines.
std::string PanesReport(HWND mainWindow);

}  // namespace kestrine::testing
