#include "TMain.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "shown_text.h"
#include "shown_wide_text.h"
#include "system_error.h"
#include "wide_text_win.h"
#include "window_controls.h"
#include "window_definition.h"

namespace kestrine {
namespace {

constexpr const wchar_t* kClassName = L"TMain";

// A tool window: slim caption with a close box, no sizing border.
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;

// Registered once for the process, however many windows it makes.
const TWindowClass& MainClass(HINSTANCE instance, WNDPROC procedure) {
  static const TWindowClass mainClass([&] {
    WNDCLASSEXW settings{};
    settings.cbSize = sizeof settings;
    settings.lpfnWndProc = procedure;
    settings.hInstance = instance;
    settings.hCursor = LoadCursorW(nullptr, reinterpret_cast<const wchar_t*>(IDC_ARROW));
    settings.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    settings.lpszClassName = kClassName;
    return settings;
  }());
  return mainClass;
}

// The outer frame around a client area of the designed size.
RECT FrameRect(const TFormRow& form) {
  RECT frame{0, 0, form.ClientWidth, form.ClientHeight};
  if (!AdjustWindowRectEx(&frame, kStyle, FALSE, kExtendedStyle)) {
    ThrowSystemError("Cannot size the main window");
  }
  return frame;
}

struct TComponentField {
  const char* Name;
  HWND TMain::*Field;
};

const TComponentField kComponentFields[] = {
    {"SourceMemo", &TMain::SourceMemo},     {"ConformMemo", &TMain::ConformMemo},
    {"MissingMemo", &TMain::MissingMemo},   {"IgnoreMemo", &TMain::IgnoreMemo},
    {"SourceLbl", &TMain::SourceLbl},       {"ConformLbl", &TMain::ConformLbl},
    {"MissingLbl", &TMain::MissingLbl},     {"IgnoreLbl", &TMain::IgnoreLbl},
    {"ItemsSrcLst", &TMain::ItemsSrcLst},   {"DuplicateMemo", &TMain::DuplicateMemo},
    {"DuplicateLbl", &TMain::DuplicateLbl}, {"FilenameLbl", &TMain::FilenameLbl},
    {"VersionLbl", &TMain::VersionLbl},
};

struct TControlKind {
  const wchar_t* ClassName;
  DWORD Style;
  DWORD ExtendedStyle;
};

TControlKind ControlKind(const TComponentRow& row) {
  switch (row.Kind) {
    case TComponentKind::Label:
      // A path may hold "&": shown as it is, never as a mnemonic.
      return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    case TComponentKind::Pane: {
      DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
      if (!row.WordWrap) style |= ES_AUTOHSCROLL;
      if (row.ReadOnly) style |= ES_READONLY;
      if (row.VerticalScrollBar) style |= WS_VSCROLL;
      if (row.HorizontalScrollBar) style |= WS_HSCROLL;
      return {L"EDIT", style, WS_EX_CLIENTEDGE};
    }
    case TComponentKind::List: {
      DWORD style = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
      if (row.Sorted) style |= LBS_SORT;
      return {L"LISTBOX", style, WS_EX_CLIENTEDGE};
    }
  }
  throw std::logic_error("unknown component kind");
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

TMain::TMain(TCheckRun& run, TApplication& application)
    : OpenDlg(MainWinDefinition().OpenDialog, application.Dialogs()),
      Run(run),
      Application(application) {
  const TFormRow& form = MainWinDefinition().Form;
  const RECT frame = FrameRect(form);
  // Owned by the application's window, which carries the task-bar entry.
  const HWND created = CreateWindowExW(
      kExtendedStyle, MainClass(application.Instance(), &TMain::WindowProcedure).Name(),
      ShownWide(form.Caption).c_str(), kStyle, form.Left, form.Top, frame.right - frame.left,
      frame.bottom - frame.top, application.Handle(), nullptr, application.Instance(), this);
  if (created == nullptr) ThrowSystemError("Cannot create the main window");
}

TMain::~TMain() {
  if (Window != nullptr) DestroyWindow(Window);
}

void TMain::Show(int showCommand) {
  ShowWindow(Window, SW_SHOW);
  SetForegroundWindow(Window);
  // The focus in the first component of the tab order, even where the system
  // would not let the window come to the front.
  GiveFocusBack();
  // Minimising the owner hides the window with it, until the entry is chosen.
  const bool minimised = showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINIMIZED ||
                         showCommand == SW_SHOWMINNOACTIVE || showCommand == SW_FORCEMINIMIZE;
  Application.ShowTaskBarEntry(minimised);
}

LRESULT CALLBACK TMain::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* main = static_cast<TMain*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    main->Window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(main));
  }
  auto* main = reinterpret_cast<TMain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (main == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // No exception crosses the system's frames: what goes wrong while a message
  // is handled is shown in the error box, as at creation.
  try {
    return main->HandleMessage(message, wParam, lParam);
  } catch (const std::exception& error) {
    main->Application.ShowErrorBox(error.what());
    return message == WM_CREATE ? -1 : 0;
  }
}

LRESULT TMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate();
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(WindowFont);
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_NEXTDLGCTL:
      OnNextControl(wParam, lParam);
      return 0;
    case WM_ACTIVATE:
      // Unless it is minimised.
      if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0 && GiveFocusBack()) return 0;
      break;
    case WM_SETFOCUS:
      // The task-bar hand-over gives it to the window itself.
      if (GiveFocusBack()) return 0;
      break;
    case WM_COMMAND:
      // Every component that takes the focus says so: the window remembers it.
      if (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == LBN_SETFOCUS) {
        LastFocus = reinterpret_cast<HWND>(lParam);
      }
      break;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
      Window = nullptr;
      break;
  }
  return DefWindowProcW(Window, message, wParam, lParam);
}

LRESULT TMain::OnCreate() {
  CreateComponents();
  // The platform's creation step: what goes wrong in the run is reported, and
  // the window opens with what the run had filled in by then.
  try {
    Run.FormCreate(*this);
  } catch (const std::exception& error) {
    Application.ShowErrorBox(error.what());
  }
  return 0;
}

// The message loop hands Tab and Shift+Tab over as a dialog's does, from a
// pane as from the list: the focus moves along the tab order, and wraps.
void TMain::OnNextControl(WPARAM wParam, LPARAM lParam) {
  const HWND next = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                        : GetNextDlgTabItem(Window, GetFocus(), wParam != 0);
  if (next != nullptr) SetFocus(next);
}

// Coming back (from another program, or from the task-bar entry), the window
// gives the focus back to the component that had it last.
bool TMain::GiveFocusBack() {
  if (LastFocus == nullptr || !IsChild(Window, LastFocus)) {
    LastFocus = GetNextDlgTabItem(Window, nullptr, FALSE);
  }
  if (LastFocus == nullptr) return false;
  SetFocus(LastFocus);
  return true;
}

void TMain::OnClose() {
  DestroyWindow(Window);
}

void TMain::OnDestroy() {
  Application.RequestQuit();
}

void TMain::CreateComponents() {
  const TWindowDefinition& definition = MainWinDefinition();
  WindowFont = Font(definition.Form.FontFamily, definition.Form.FontPixelSize);
  for (std::size_t row = 0; row < definition.ComponentCount; ++row) {
    const TComponentRow& component = definition.Components[row];
    const HWND control = CreateComponent(component, ComponentId(row));
    for (const TComponentField& field : kComponentFields) {
      if (std::strcmp(field.Name, component.Name) == 0) this->*field.Field = control;
    }
  }
  for (const TComponentField& field : kComponentFields) {
    if (this->*field.Field == nullptr) {
      throw std::logic_error(std::string("The window definition has no ") + field.Name);
    }
  }
  PutInTabOrder();
}

HWND TMain::CreateComponent(const TComponentRow& row, int id) {
  const TControlKind kind = ControlKind(row);
  DWORD style = WS_CHILD | kind.Style;
  if (row.Visible) style |= WS_VISIBLE;
  if (row.TabOrder >= 0) style |= WS_TABSTOP;
  const TComponentRectangle& place = row.Rectangle;
  const HWND control = CreateWindowExW(kind.ExtendedStyle, kind.ClassName, nullptr, style,
                                       place.Left, place.Top, place.Width, place.Height, Window,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       Application.Instance(), nullptr);
  if (control == nullptr) ThrowSystemError(std::string("Cannot create ") + row.Name);

  // A component without a font of its own takes the window's, as labels do.
  const HFONT font =
      row.FontFamily[0] == '\0' ? WindowFont : Font(row.FontFamily, row.FontPixelSize);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  switch (row.Kind) {
    case TComponentKind::Label:
      SetWindowTextW(control, ShownWide(row.Text).c_str());
      SizeToText(control);
      break;
    case TComponentKind::Pane:
      // The default limit of about 32,000 characters would cut a file short.
      SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
      SetWindowTextW(control, ShownWide(row.Text).c_str());
      break;
    case TComponentKind::List: {
      const TWindowDefinition& definition = MainWinDefinition();
      for (std::size_t item = 0; item < definition.ItemCount; ++item) {
        const LRESULT added =
            SendMessageW(control, LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(ShownWide(definition.Items[item]).c_str()));
        if (added < 0) throw std::runtime_error(std::string("Cannot fill ") + row.Name);
      }
      if (row.ItemHeight > 0) SendMessageW(control, LB_SETITEMHEIGHT, 0, row.ItemHeight);
      break;
    }
  }
  return control;
}

void TMain::PutInTabOrder() {
  // The keyboard moves through the tab stops in their z-order: put them there
  // in the definition's tab order, ahead of every other component.
  const TWindowDefinition& definition = MainWinDefinition();
  std::vector<std::pair<int, HWND>> stops;
  for (std::size_t row = 0; row < definition.ComponentCount; ++row) {
    if (definition.Components[row].TabOrder < 0) continue;
    stops.emplace_back(definition.Components[row].TabOrder, GetDlgItem(Window, ComponentId(row)));
  }
  std::sort(stops.begin(), stops.end());
  HWND after = HWND_TOP;
  for (const auto& stop : stops) {
    SetWindowPos(stop.second, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = stop.second;
  }
}

HFONT TMain::Font(const char* family, int pixelSize) {
  for (const auto& font : Fonts) {
    if (font.first.first == family && font.first.second == pixelSize) return font.second.get();
  }
  // A negative height asks for the characters' height, without the leading.
  TFontHandle font(CreateFontW(-pixelSize, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                               SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                               ShownWide(family).c_str()));
  if (!font) ThrowSystemError(std::string("Cannot make the font ") + family);
  Fonts.emplace_back(std::make_pair(std::string(family), pixelSize), std::move(font));
  return Fonts.back().second.get();
}

void TMain::SizeToText(HWND label) {
  const std::wstring text = WindowText(label);
  const HDC context = GetDC(label);
  const HGDIOBJ previous =
      SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
  SIZE size{};
  TEXTMETRICW metrics{};
  GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
  GetTextMetricsW(context, &metrics);
  SelectObject(context, previous);
  ReleaseDC(label, context);
  SetWindowPos(label, nullptr, 0, 0, size.cx, std::max<LONG>(size.cy, metrics.tmHeight),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMain::SetApplicationTitle(const TNarrowText& title) {
  Application.SetTitle(ShownWideFromNarrow(title));
}

void TMain::SetCaption(const TNarrowText& caption) {
  SetWindowTextW(Window, ShownWideFromNarrow(caption).c_str());
}

void TMain::SetLabel(TLabel label, const TNarrowText& text) {
  const HWND target = LabelControl(*this, label);
  SetWindowTextW(target, ShownWideFromNarrow(text).c_str());
  SizeToText(target);
}

void TMain::ClearPane(TPane pane) {
  SetWindowTextW(PaneControl(*this, pane), L"");
  PaneHasLines[static_cast<std::size_t>(pane)] = false;
}

void TMain::AppendLines(TPane pane, const TPaneRows& rows) {
  const HWND target = PaneControl(*this, pane);
  bool& hasLines = PaneHasLines[static_cast<std::size_t>(pane)];
  // An EDIT control breaks a line at CR LF alone, and no shown row holds one.
  std::wstring text = ShownWide(ShownRows(rows, "\r\n"));
  const LRESULT end = GetWindowTextLengthW(target);
  if (hasLines || end > 0) text.insert(0, L"\r\n");
  hasLines = true;
  if (end == 0) {
    SetWindowTextW(target, text.c_str());
    // As appended lines leave it: the caret after the last line, in view.
    const auto length = static_cast<WPARAM>(GetWindowTextLengthW(target));
    SendMessageW(target, EM_SETSEL, length, static_cast<LPARAM>(length));
  } else {
    SendMessageW(target, EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(target, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageW(target, EM_SCROLLCARET, 0, 0);
}

std::optional<std::string> TMain::ExecuteOpenDialog() {
  const std::optional<std::wstring> path = OpenDlg.Execute(Application.Handle());
  if (!path) return std::nullopt;
  return Utf8FromWide(*path);
}

void TMain::RequestQuit() {
  QuitWasRequested = true;
  Application.RequestQuit();
}

std::vector<TNarrowText> TMain::ReferenceNames() const {
  const LRESULT count = SendMessageW(ItemsSrcLst, LB_GETCOUNT, 0, 0);
  std::vector<TNarrowText> names;
  names.reserve(static_cast<std::size_t>(std::max<LRESULT>(count, 0)));
  std::wstring item;
  for (LRESULT row = 0; row < count; ++row) {
    const LRESULT length = SendMessageW(ItemsSrcLst, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length < 0) throw std::runtime_error("Cannot read the reference names");
    item.assign(static_cast<std::size_t>(length) + 1, L'\0');
    item.resize(static_cast<std::size_t>(SendMessageW(
        ItemsSrcLst, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(item.data()))));
    names.push_back(NarrowFromWide(item));
  }
  return names;
}

}  // namespace kestrine
