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

// Before the run sets it, the title is the program's name.
constexpr const wchar_t* kInitialTitle = L"kestrine-check";

}  // namespace

TApplication::TApplication(HINSTANCE instance, TSystemDialogs& dialogs)
    : InstanceHandle(instance),
      SystemDialogs(dialogs),
      Window(CreateWindowExW(0, ApplicationClass(instance, &TApplication::WindowProcedure).Name(),
                             kInitialTitle,
                             WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                             0, 0, 0, 0, nullptr, nullptr, instance, nullptr)) {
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
    if (dialogWindow != nullptr && IsDialogMessageW(dialogWindow, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

LRESULT CALLBACK TApplication::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  // Chosen from the task bar, the application hands the focus to the window it owns.
  if (message == WM_SETFOCUS) {
    if (HWND owned = GetLastActivePopup(window); owned != window && IsWindowVisible(owned)) {
      SetFocus(owned);
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kestrine
