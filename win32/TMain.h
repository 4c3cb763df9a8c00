// The main window on Windows, built with the system's own controls from rows
// generated out of the window definition (ui/MainWin.ui):
//
//   TMain(run) -> CreateWindowExW -> WM_CREATE: controls from the rows
//              -> run.FormCreate(*this) -> dialog -> panes filled
//                 (or error box, or quit requested) -> shown by the caller
//
// The window only shows texts: the check itself lives in the core.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "application.h"
#include "check_run.h"
#include "main_view.h"
#include "open_dialog.h"
#include "owned_handles.h"

namespace kestrine {

class TMain : public TMainView {
 public:
  // Creates the window, hidden, and runs the check while it is created; an
  // error that leaves the run is shown in the error box and the window is
  // made all the same.
  TMain(TCheckRun& run, TApplication& application);
  ~TMain() override;
  TMain(const TMain&) = delete;
  TMain& operator=(const TMain&) = delete;

  HWND Handle() const { return Window; }

  // The components, owned by the window.
  HWND SourceMemo = nullptr;
  HWND ConformMemo = nullptr;
  HWND MissingMemo = nullptr;
  HWND IgnoreMemo = nullptr;
  HWND SourceLbl = nullptr;
  HWND ConformLbl = nullptr;
  HWND MissingLbl = nullptr;
  HWND IgnoreLbl = nullptr;
  HWND ItemsSrcLst = nullptr;
  HWND DuplicateMemo = nullptr;
  HWND DuplicateLbl = nullptr;
  HWND FilenameLbl = nullptr;
  HWND VersionLbl = nullptr;
  const TOpenDialog OpenDlg;

  // True once the run asked the program to end: the window is then never shown.
  bool QuitRequested() const { return QuitWasRequested; }

  // Shows the window with the focus on the first component in the tab order,
  // and the task-bar entry; showCommand is the start-up request (wWinMain's
  // nCmdShow), which may ask for the program minimised.
  void Show(int showCommand = SW_SHOWNORMAL);

  void SetApplicationTitle(const TNarrowText& title) override;
  void SetCaption(const TNarrowText& caption) override;
  void SetLabel(TLabel label, const TNarrowText& text) override;
  void ClearPane(TPane pane) override;
  void AppendLines(TPane pane, const TPaneRows& rows) override;
  std::optional<std::string> ExecuteOpenDialog() override;
  void RequestQuit() override;
  std::vector<TNarrowText> ReferenceNames() const override;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnCreate();
  void OnNextControl(WPARAM wParam, LPARAM lParam);
  // True when it gave the focus to a component.
  bool GiveFocusBack();
  void OnClose();
  void OnDestroy();

  void CreateComponents();
  HWND CreateComponent(const TComponentRow& row, int id);
  void PutInTabOrder();
  HFONT Font(const char* family, int pixelSize);
  void SizeToText(HWND label);

  TCheckRun& Run;
  TApplication& Application;
  HWND Window = nullptr;
  HFONT WindowFont = nullptr;  // owned in Fonts
  std::vector<std::pair<std::pair<std::string, int>, TFontHandle>> Fonts;
  // Whether a pane holds lines since it was emptied: the next batch then
  // starts on a new line.
  std::array<bool, 5> PaneHasLines{};
  bool QuitWasRequested = false;
  // The component that has the focus, or had it last.
  HWND LastFocus = nullptr;
};

}  // namespace kestrine
