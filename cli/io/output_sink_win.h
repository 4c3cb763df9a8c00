// The Windows side of the output sink, for the tests: which sink a handle gets.
#pragma once

#include <windows.h>

#include <memory>

#include "io/output_sink.h"

namespace kestrine {

// A console gets UTF-16 through WriteConsoleW; a file or pipe gets the UTF-8
// bytes unchanged, as on other systems.
bool IsConsole(HANDLE handle);
std::unique_ptr<TOutputSink> SinkForHandle(HANDLE handle);

}  // namespace kestrine
