#include "application.h"

#include "file_error.h"
#include "owned_handles.h"
#include "shown_wide_text.h"
#include "system_error.h"

namespace kestrine {
namespace {

// Registered once for the process, however many application objects it makes.
const TWindowClass& ApplicationClass(HINSTANCE instance, WNDPROC procedure) {
  static const TWindowClass applicationClass([&] {
    WNDCLASSEXW settings{};
    settings.cbSize = sizeof settings;
    settings.lpfnWndProc = procedure;
    settings.hInstance = instance;
    settings.hIcon = LoadIconW(nullptr, reinterpret_cast<const wchar_t*>(IDI_APPLICATION));
    settings.hCursor = LoadCursorW(nullptr, reinterpret_cast<const wchar_t*>(IDC_ARROW));
    settings.lpszClassName = L"TApplication";
    return settings;
  }());
  return applicationClass;
}

// Where the focus goes when the application's window gets it: the last
// active window it owns (an error box in front of the main window), else the
// shown window it owns that takes input. The system's answer alone is not
// enough: chosen from the task bar, it is the application's window itself.
HWND OwnedWindowToActivate(HWND application) {
  const HWND popup = GetLastActivePopup(application);
  if (popup != application && IsWindowVisible(popup) && IsWindowEnabled(popup)) return popup;
  struct TSearch {
    HWND Owner;
    HWND Found;
  } search{application, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) -> BOOL {
        auto& wanted = *reinterpret_cast<TSearch*>(found);
        if (GetWindow(window, GW_OWNER) != wanted.Owner || !IsWindowVisible(window) ||
            !IsWindowEnabled(window)) {
          return TRUE;
        }
        wanted.Found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// The application's window, never seen, stands at the centre of the screen:
// the dialogs it owns open there.
POINT ScreenCentre() {
  return {GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
}

bool IsEscapeKey(const MSG& message) {
  return (message.message == WM_KEYDOWN || message.message == WM_KEYUP ||
          message.message == WM_CHAR) &&
         message.wParam == VK_ESCAPE;
}

// Before the run sets it, the title is the program's name.
constexpr const wchar_t* kInitialTitle = L"kestrine-check";

}  // namespace

TApplication::TApplication(HINSTANCE instance, TSystemDialogs& dialogs)
    : InstanceHandle(instance),
      SystemDialogs(dialogs),
      Window(CreateWindowExW(
          0, ApplicationClass(instance, &TApplication::WindowProcedure).Name(), kInitialTitle,
          WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, ScreenCentre().x,
          ScreenCentre().y, 0, 0, nullptr, nullptr, instance, nullptr)) {
  if (Window == nullptr) ThrowSystemError("Cannot create the application window");
}

TApplication::~TApplication() {
  DestroyWindow(Window);
}

void TApplication::SetTitle(const std::wstring& title) {
  SetWindowTextW(Window, title.c_str());
}

std::wstring TApplication::Title() const {
  std::wstring title(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1, L'\0');
  title.resize(static_cast<std::size_t>(
      GetWindowTextW(Window, title.data(), static_cast<int>(title.size()))));
  return title;
}

void TApplication::ShowTaskBarEntry(bool minimised) {
  ShowWindow(Window, minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
}

void TApplication::ShowErrorBox(const std::string& message) {
  const std::wstring text = ShownWide(ErrorBoxText(message));
  const std::wstring caption = Title();
  SystemDialogs.MessageBox(Window, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

void TApplication::RequestQuit() {
  PostQuitMessage(0);
}

int TApplication::Run(HWND dialogWindow) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // A multi-line edit control in dialog mode closes its parent on Escape,
    // and the window's results would go with it: nothing in it closes on Escape.
    if (dialogWindow != nullptr && IsEscapeKey(message) && IsChild(dialogWindow, message.hwnd)) {
      continue;
    }
    if (dialogWindow != nullptr && IsDialogMessageW(dialogWindow, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

LRESULT CALLBACK TApplication::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  // Chosen from the task bar, the application hands the focus to the window it
  // owns, which brings it to the front and gives it back where it was.
  if (message == WM_SETFOCUS) {
    if (const HWND owned = OwnedWindowToActivate(window)) {
      SetFocus(owned);
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kestrine
