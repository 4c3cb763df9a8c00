/*
 * Chooses a sink by asking whether the handle is a console: console text goes through a
 * TConsoleText that calls back with UTF-16 for WriteConsoleW, other output through WriteFile as
 * UTF-8. Both loop over partial writes, and neither closes its handle.
 */
#include "io/output_sink_win.h"

#include <algorithm>

#include "io/console_text_win.h"

namespace kestrine {
namespace {

class TConsoleSink : public TOutputSink {
 public:
  explicit TConsoleSink(HANDLE console)
      : Text([console](std::wstring_view wide) { return WriteConsole(console, wide); }) {}
  ~TConsoleSink() override { Text.Finish(); }

  bool Write(std::string_view utf8) override { return Text.Write(utf8); }

 private:
  static bool WriteConsole(HANDLE console, std::wstring_view wide) {
    while (!wide.empty()) {
      // Success with nothing written counts as a refusal, or the loop would never end.
      DWORD written = 0;
      if (!WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written,
                         nullptr) ||
          written == 0) {
        return false;
      }
      wide.remove_prefix(written);
    }
    return true;
  }

  TConsoleText Text;
};

// Files and pipes take the bytes as they are: no code page, no CR before LF.
class THandleSink : public TOutputSink {
 public:
  explicit THandleSink(HANDLE handle) : Handle(handle) {}

  bool Write(std::string_view utf8) override {
    while (!utf8.empty()) {
      // WriteFile takes a 32-bit count: a 4 GiB block cast uncapped would ask for 0 bytes; capped,
      // it goes in 1 GiB pieces.
      const auto wanted = static_cast<DWORD>(std::min<std::size_t>(utf8.size(), DWORD{1} << 30));
      DWORD written = 0;
      if (!WriteFile(Handle, utf8.data(), wanted, &written, nullptr) || written == 0) return false;
      utf8.remove_prefix(written);
    }
    return true;
  }

 private:
  HANDLE Handle;
};

}  // namespace

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  // GetConsoleMode fails for a file or pipe, so redirected output is not taken for a console.
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

std::unique_ptr<TOutputSink> SinkForHandle(HANDLE handle) {
  if (IsConsole(handle)) return std::make_unique<TConsoleSink>(handle);
  return std::make_unique<THandleSink>(handle);
}

std::unique_ptr<TOutputSink> StandardSink(TStandardStream stream) {
  return SinkForHandle(
      GetStdHandle(stream == TStandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE));
}

}  // namespace kestrine
