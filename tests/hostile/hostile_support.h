// Helpers for the tests of strange files.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "narrow_text.h"

namespace kestrine::testing {

// Every line that ReadLanguageFile hands over for the file at path.
std::vector<TNarrowText> LinesOfFile(const std::string& path);

// The message of the TFileError that reading path raises, or nothing when it
// reads without one.
std::optional<std::string> ReadError(const std::string& path);

// The outcome of running work as an unprivileged user in a child process: its
// result; or why the child could not become that user (Refusal); or how the
// child failed (Failure).
struct TUnprivilegedRun {
  std::optional<std::string> Result;
  std::string Refusal;
  std::string Failure;
};
TUnprivilegedRun RunUnprivileged(const std::function<std::string()>& work);

// Whether the address sanitizer is built in: it keeps freed memory aside for
// a while, so the peaks of a program it watches say nothing of the program's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif
// Whether a test can hold a program's peak memory to a bound.
constexpr bool kPeakHeld = !kAddressSanitizer;

// What a program run to its end printed and how it ended.
struct TProgramRun {
  int ExitStatus = -1;  // -1 when it did not exit normally
  std::string Out, Err;
  // The most resident memory it held, the forked test process's included.
  long PeakMemoryKiB = 0;
};

// The bytes of the file at path, at most the first limit of them; empty when
// it cannot be read.
std::string FileContents(const std::string& path,
                         std::size_t limit = std::numeric_limits<std::size_t>::max());

// Runs the program with these arguments (no shell), standard input empty.
// Keeps the first keptOutput bytes of its standard output: a run whose peak
// memory is measured keeps little, since the forked test process's memory
// counts in the peak.
TProgramRun RunProgram(const std::vector<std::string>& arguments,
                       std::size_t keptOutput = std::numeric_limits<std::size_t>::max());

// A FIFO at path with a writer that is already there when a reader opens it:
// the writer hands over bytes in two parts, a moment apart, then closes it.
class TFifoWriter {
 public:
  TFifoWriter(const std::string& path, std::string bytes);
  ~TFifoWriter();
  TFifoWriter(const TFifoWriter&) = delete;
  TFifoWriter& operator=(const TFifoWriter&) = delete;

 private:
  int Descriptor = -1;
  std::thread Writer;
};

}  // namespace kestrine::testing
