/*
 * Opens the native main window with scripted answers in place of the system's dialogs, and reads
 * back what its controls show as UTF-8. OpenWindow builds the dialogs first, then the application,
 * the run and the window, because the later objects are given the earlier ones. The check asks for
 * its file while the window is created, so the answer must be known beforehand; settings and error
 * boxes are recorded for the tests to read afterwards.
 */
#include "window_harness.h"

#include <cstring>
#include <cwchar>

#include "shown_wide_text.h"
#include "wide_text_win.h"
#include "window_definition.h"

namespace kestrine::testing {

bool TScriptedDialogs::OpenFileName(OPENFILENAMEW& settings) {
  Dialog.Shown = true;
  Dialog.Owner = settings.hwndOwner;
  Dialog.Title = settings.lpstrTitle != nullptr ? settings.lpstrTitle : L"";
  // The filter is a row of zero-terminated entries closed by an empty one. Each is copied with its
  // zero, so the entries stay apart.
  for (const wchar_t* entry = settings.lpstrFilter; entry != nullptr && *entry != L'\0';
       entry += std::wcslen(entry) + 1) {
    Dialog.Filter.append(entry, std::wcslen(entry) + 1);
  }
  Dialog.FilterIndex = settings.nFilterIndex;
  Dialog.Flags = settings.Flags;
  Dialog.InitialFolder = settings.lpstrInitialDir != nullptr ? settings.lpstrInitialDir : L"";
  Dialog.PathRoom = settings.nMaxFile;
  Dialog.DefaultExtension = settings.lpstrDefExt != nullptr ? settings.lpstrDefExt : L"";
  if (!Answer.Choose) return false;
  const std::wstring path = ShownWide(Answer.Path);
  // A path as long as the buffer is refused too, as its closing zero would not fit; the caller
  // sees a cancelled dialog.
  if (path.size() >= settings.nMaxFile) return false;
  std::wmemcpy(settings.lpstrFile, path.c_str(), path.size() + 1);
  return true;
}

int TScriptedDialogs::MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption,
                                 UINT type) {
  ErrorBoxes.push_back({owner, caption, text, type});
  return IDOK;
}

int TakeQuitRequest() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // Messages ahead of the quit request are dispatched as usual; those behind it stay queued.
    if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return -1;
}

TWindowRun OpenWindow(const TDialogAnswer& answer) {
  TWindowRun run;
  run.Dialogs = std::make_unique<TScriptedDialogs>(answer);
  run.Application = std::make_unique<TApplication>(GetModuleHandleW(nullptr), *run.Dialogs);
  run.Run = std::make_unique<TCheckRun>();
  run.Main = std::make_unique<TMain>(*run.Run, *run.Application);
  return run;
}

std::string ControlText(HWND control) {
  const LRESULT length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
  // One more for the closing zero that WM_GETTEXT writes; the resize then keeps the characters
  // actually copied.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  std::string utf8 = Utf8FromWide(text);
  std::string lines;
  lines.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Only the return of a CR LF pair is dropped; a lone one stays visible to the test.
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
    lines += utf8[i];
  }
  return lines;
}

HWND Component(HWND mainWindow, const char* name) {
  const TWindowDefinition& definition = MainWinDefinition();
  for (std::size_t row = 0; row < definition.ComponentCount; ++row) {
    if (std::strcmp(definition.Components[row].Name, name) == 0) {
      // A control's id follows from its row in the definition.
      return GetDlgItem(mainWindow, ComponentId(row));
    }
  }
  return nullptr;
}

std::string PanesReport(HWND mainWindow) {
  std::string report;
  for (const char* pane : {"Source", "Conform", "Missing", "Ignore", "Duplicate"}) {
    report +=
        "== " + ControlText(Component(mainWindow, (std::string(pane) + "Lbl").c_str())) + "\n";
    const std::string text =
        ControlText(Component(mainWindow, (std::string(pane) + "Memo").c_str()));
    if (!text.empty()) report += text + "\n";
  }
  return report;
}

}  // namespace kestrine::testing
