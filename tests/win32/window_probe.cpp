// What the end-to-end test under Wine needs of the native window that xdotool
// cannot do. Every wait is bounded (20 s); output is UTF-8 with "\n".
//
//   window_probe main-window    waits for the shown main window; prints
//                               "frame LEFT TOP client WIDTH HEIGHT"
//   window_probe desktop        prints "desktop WIDTH HEIGHT"
//   window_probe panes          prints the shown window's panes as
//                               kestrine-lint --format=panes does
//   window_probe dialog-name    prints what the file dialog's name box holds
//   window_probe error-box      waits for the error box, prints its caption
//                               and text on two lines, and presses OK
//   window_probe close          asks the main window to close, as its close box does
//   window_probe hold FILE      opens FILE sharing nothing, prints "held", and
//                               keeps it open until its standard input ends
//   window_probe reason CODE    prints the system's text for an error code
//   window_probe panes-of FILE...  checks each file in a window of its own
//                               (the dialog answered with the path) and prints
//                               its panes; exits 2 when an error box came up
//   window_probe focus          prints the name of the main window's component
//                               that has the keyboard focus ("none" when none)
//   window_probe select NAME    selects the first line of the component NAME
//   window_probe clipboard      prints the clipboard's text
//   window_probe dialog-place   waits for the file dialog; prints
//                               "corner LEFT TOP centre X Y" of its outer frame
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "shown_wide_text.h"
#include "wide_text_win.h"
#include "window_definition.h"
#include "window_harness.h"

namespace {

using kestrine::testing::ControlText;

constexpr int kWaitMilliseconds = 20000;
constexpr int kStepMilliseconds = 50;

void Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

template <typename TFind>
HWND WaitFor(TFind find) {
  for (int waited = 0; waited < kWaitMilliseconds; waited += kStepMilliseconds) {
    if (const HWND found = find()) return found;
    Sleep(kStepMilliseconds);
  }
  return nullptr;
}

HWND ShownMainWindow() {
  return WaitFor([] {
    const HWND window = FindWindowW(L"TMain", nullptr);
    return window != nullptr && IsWindowVisible(window) ? window : nullptr;
  });
}

int MainWindow() {
  const HWND window = ShownMainWindow();
  if (window == nullptr) return 1;
  RECT frame{}, client{};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  Print("frame " + std::to_string(frame.left) + " " + std::to_string(frame.top) + " client " +
        std::to_string(client.right) + " " + std::to_string(client.bottom) + "\n");
  return 0;
}

int Desktop() {
  Print("desktop " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " " +
        std::to_string(GetSystemMetrics(SM_CYSCREEN)) + "\n");
  return 0;
}

int Panes() {
  const HWND window = ShownMainWindow();
  if (window == nullptr) return 1;
  Print(kestrine::testing::PanesReport(window));
  return 0;
}

// The name box of the system's file dialog: cmb13 (a combo box), or edt1 in older ones.
HWND NameBox(HWND dialog) {
  const HWND box = GetDlgItem(dialog, 0x47c);
  return box != nullptr ? box : GetDlgItem(dialog, 0x480);
}

struct TDialogSearch {
  bool FileDialog;
  HWND Found;
};

BOOL CALLBACK KeepShownDialog(HWND window, LPARAM search) {
  auto& wanted = *reinterpret_cast<TDialogSearch*>(search);
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (std::wcscmp(className, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  if ((NameBox(window) != nullptr) != wanted.FileDialog) return TRUE;
  wanted.Found = window;
  return FALSE;
}

// The shown file dialog, or the shown message box.
HWND ShownDialog(bool fileDialog) {
  return WaitFor([fileDialog] {
    TDialogSearch search{fileDialog, nullptr};
    EnumWindows(KeepShownDialog, reinterpret_cast<LPARAM>(&search));
    return search.Found;
  });
}

int DialogName() {
  const HWND dialog = ShownDialog(true);
  if (dialog == nullptr) return 1;
  Print(ControlText(NameBox(dialog)) + "\n");
  return 0;
}

BOOL CALLBACK KeepTextOfStatic(HWND child, LPARAM found) {
  wchar_t className[16] = {};
  GetClassNameW(child, className, 16);
  if (_wcsicmp(className, L"Static") == 0 && !ControlText(child).empty()) {
    *reinterpret_cast<std::string*>(found) = ControlText(child);
    return FALSE;
  }
  return TRUE;
}

int ErrorBox() {
  const HWND box = ShownDialog(false);
  if (box == nullptr) return 1;
  std::string text;
  EnumChildWindows(box, KeepTextOfStatic, reinterpret_cast<LPARAM>(&text));
  Print(ControlText(box) + "\n" + text + "\n");
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  return 0;
}

int Close() {
  const HWND window = FindWindowW(L"TMain", nullptr);
  if (window == nullptr) return 1;
  PostMessageW(window, WM_CLOSE, 0, 0);
  return 0;
}

int Hold(const wchar_t* path) {
  const HANDLE file =
      CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  Print("held\n");
  char buffer[64];
  DWORD got = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) &&
         got > 0) {
  }
  CloseHandle(file);
  return 0;
}

int Focus() {
  const HWND window = ShownMainWindow();
  if (window == nullptr) return 1;
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) return 1;
  const kestrine::TWindowDefinition& definition = kestrine::MainWinDefinition();
  for (std::size_t row = 0; row < definition.ComponentCount; ++row) {
    const char* name = definition.Components[row].Name;
    if (thread.hwndFocus != nullptr &&
        kestrine::testing::Component(window, name) == thread.hwndFocus) {
      Print(std::string(name) + "\n");
      return 0;
    }
  }
  Print("none\n");
  return 0;
}

int Select(const wchar_t* name) {
  const HWND window = ShownMainWindow();
  if (window == nullptr) return 1;
  const HWND component =
      kestrine::testing::Component(window, kestrine::Utf8FromWide(name).c_str());
  if (component == nullptr) return 1;
  const auto end = SendMessageW(component, EM_LINELENGTH, 0, 0);
  SendMessageW(component, EM_SETSEL, 0, end);
  return 0;
}

int Clipboard() {
  for (int waited = 0; !OpenClipboard(nullptr); waited += kStepMilliseconds) {
    if (waited >= kWaitMilliseconds) return 1;
    Sleep(kStepMilliseconds);
  }
  std::wstring text;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = units;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  Print(kestrine::Utf8FromWide(text) + "\n");
  return 0;
}

int DialogPlace() {
  const HWND dialog = ShownDialog(true);
  if (dialog == nullptr) return 1;
  RECT frame{};
  GetWindowRect(dialog, &frame);
  Print("corner " + std::to_string(frame.left) + " " + std::to_string(frame.top) + " centre " +
        std::to_string((frame.left + frame.right) / 2) + " " +
        std::to_string((frame.top + frame.bottom) / 2) + "\n");
  return 0;
}

int PanesOf(int count, wchar_t** paths) {
  int status = 0;
  for (int i = 0; i < count; ++i) {
    kestrine::testing::TWindowRun run =
        kestrine::testing::OpenWindow({true, kestrine::Utf8FromWide(paths[i])});
    for (const auto& box : run.Dialogs->ErrorBoxes) {
      std::fprintf(stderr, "%s\n", kestrine::Utf8FromWide(box.Text).c_str());
      status = 2;
    }
    Print(kestrine::testing::PanesReport(run.Main->Handle()));
  }
  return status;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"main-window" && argc == 2) return MainWindow();
  if (command == L"desktop" && argc == 2) return Desktop();
  if (command == L"panes" && argc == 2) return Panes();
  if (command == L"dialog-name" && argc == 2) return DialogName();
  if (command == L"error-box" && argc == 2) return ErrorBox();
  if (command == L"close" && argc == 2) return Close();
  if (command == L"hold" && argc == 3) return Hold(argv[2]);
  if (command == L"reason" && argc == 3) {
    Print(kestrine::SystemErrorText(std::wcstoul(argv[2], nullptr, 0)) + "\n");
    return 0;
  }
  if (command == L"panes-of" && argc >= 3) return PanesOf(argc - 2, argv + 2);
  if (command == L"focus" && argc == 2) return Focus();
  if (command == L"select" && argc == 3) return Select(argv[2]);
  if (command == L"clipboard" && argc == 2) return Clipboard();
  if (command == L"dialog-place" && argc == 2) return DialogPlace();
  std::fprintf(
      stderr,
      "usage: window_probe main-window|desktop|panes|dialog-name|error-box|close|hold FILE|"
      "reason CODE|panes-of FILE...|focus|select NAME|clipboard|dialog-place\n");
  return 2;
}
