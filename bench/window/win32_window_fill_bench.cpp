// kestrine-window-bench.exe: how long the native main window takes to check a
// file and show it, next to the system's own floor: the same pane texts put
// into the same EDIT controls with one WM_SETTEXT each. One case per process,
// so that the peak memory printed is that case's alone.
//
//   kestrine-window-bench.exe window FILE   the check run into TMain; the file
//                                           dialog is answered with FILE
//   kestrine-window-bench.exe bare FILE     the panes' texts, taken from a
//                                           hidden TMain before the clock
//                                           starts, set into bare EDIT controls
//
// Prints "CASE SECONDS CPU_SECONDS PEAK_WORKING_SET_KIB LINES": the wall-clock
// and CPU time from the file being chosen to the window painted once, the
// process's peak working set, and the lines of the pane that shows the source
// (a check that the work was done).
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TMain.h"
#include "application.h"
#include "check_run.h"
#include "system_dialogs.h"
#include "wide_text_win.h"
#include "window_definition.h"

namespace {

double CpuSeconds() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  const auto seconds = [](const FILETIME& time) {
    return static_cast<double>(static_cast<unsigned long long>(time.dwHighDateTime) << 32 |
                               time.dwLowDateTime) /
           1e7;
  };
  return seconds(kernel) + seconds(user);
}

struct TClocks {
  LARGE_INTEGER Start{};
  double CpuAtStart = 0;
  bool Started = false;
  void Begin() {
    CpuAtStart = CpuSeconds();
    QueryPerformanceCounter(&Start);
    Started = true;
  }
  double WallSeconds() const {
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - Start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
  }
};

// Answers the file dialog with the path, starting the clocks as it does.
class TAnsweringDialogs : public kestrine::TSystemDialogs {
 public:
  TAnsweringDialogs(std::wstring path, TClocks* clocks) : Path(std::move(path)), Clocks(clocks) {}

  bool OpenFileName(OPENFILENAMEW& settings) override {
    Path.copy(settings.lpstrFile, settings.nMaxFile - 1);
    settings.lpstrFile[std::min<std::size_t>(Path.size(), settings.nMaxFile - 1)] = L'\0';
    if (Clocks != nullptr) Clocks->Begin();
    return true;
  }
  unsigned long OpenFileNameError() override { return 0; }
  int MessageBox(HWND, const wchar_t* text, const wchar_t*, UINT) override {
    std::fprintf(stderr, "kestrine-window-bench: %s\n", kestrine::Utf8FromWide(text).c_str());
    std::_Exit(1);
  }

 private:
  std::wstring Path;
  TClocks* Clocks;
};

// Paints the window and every control in it once.
void Paint(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

[[noreturn]] void Report(const char* name, const TClocks& clocks, HWND sourcePane) {
  const double seconds = clocks.WallSeconds();
  const double cpuSeconds = CpuSeconds() - clocks.CpuAtStart;
  PROCESS_MEMORY_COUNTERS memory{};
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  std::printf("%s %.4f %.4f %llu %ld\n", name, seconds, cpuSeconds,
              static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024),
              static_cast<long>(SendMessageW(sourcePane, EM_GETLINECOUNT, 0, 0)));
  std::fflush(stdout);
  // Tearing down big controls takes time that nobody waits for in the program.
  std::_Exit(0);
}

int RunWindow(HINSTANCE instance, const std::wstring& path) {
  TClocks clocks;
  TAnsweringDialogs dialogs(path, &clocks);
  kestrine::TApplication application(instance, dialogs);
  kestrine::TCheckRun run;
  kestrine::TMain main(run, application);
  main.Show();
  Paint(main.Handle());
  Report("window", clocks, main.SourceMemo);
}

// The five panes as the window makes them: place, style and font.
int RunBare(HINSTANCE instance, const std::wstring& path) {
  std::array<std::wstring, 5> texts;
  {
    TAnsweringDialogs dialogs(path, nullptr);
    kestrine::TApplication application(instance, dialogs);
    kestrine::TCheckRun run;
    kestrine::TMain main(run, application);
    const std::array<HWND, 5> panes = {main.SourceMemo, main.ConformMemo, main.MissingMemo,
                                       main.IgnoreMemo, main.DuplicateMemo};
    for (std::size_t i = 0; i < panes.size(); ++i) {
      texts[i].resize(static_cast<std::size_t>(GetWindowTextLengthW(panes[i])) + 1);
      texts[i].resize(static_cast<std::size_t>(
          GetWindowTextW(panes[i], texts[i].data(), static_cast<int>(texts[i].size()))));
    }
  }

  TClocks clocks;
  clocks.Begin();
  const kestrine::TFormRow& form = kestrine::MainWinDefinition().Form;
  const HWND window = CreateWindowExW(0, L"STATIC", L"bare", WS_POPUP | WS_CAPTION, form.Left,
                                      form.Top, form.ClientWidth, form.ClientHeight, nullptr,
                                      nullptr, instance, nullptr);
  const HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 FIXED_PITCH, L"Terminal");
  HWND source = nullptr;
  const char* const names[] = {"SourceMemo", "ConformMemo", "MissingMemo", "IgnoreMemo",
                               "DuplicateMemo"};
  const kestrine::TWindowDefinition& definition = kestrine::MainWinDefinition();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const kestrine::TComponentRow* row = nullptr;
    for (std::size_t r = 0; r < definition.ComponentCount; ++r) {
      if (std::string(definition.Components[r].Name) == names[i]) row = &definition.Components[r];
    }
    const kestrine::TComponentRectangle& place = row->Rectangle;
    const HWND pane = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"EDIT", nullptr,
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
            ES_AUTOHSCROLL | ES_WANTRETURN,
        place.Left, place.Top, place.Width, place.Height, window, nullptr, instance, nullptr);
    SendMessageW(pane, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(pane, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(pane, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(texts[i].c_str()));
    if (i == 0) source = pane;
  }
  ShowWindow(window, SW_SHOW);
  Paint(window);
  Report("bare", clocks, source);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc == 3 ? argv[1] : L"";
  if (mode != L"window" && mode != L"bare") {
    std::fprintf(stderr, "usage: kestrine-window-bench.exe window|bare FILE\n");
    return 2;
  }
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  return mode == L"window" ? RunWindow(instance, argv[2]) : RunBare(instance, argv[2]);
}
