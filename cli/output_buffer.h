// Reports are formatted into one reused buffer, which goes to the sink in
// large blocks: no stream call per field and no allocation per line.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "output_sink.h"

namespace kestrine {

// Output that cannot be written, such as a full disk. The message names what
// was written to and gives the system's reason when it is known.
class TOutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "Cannot write WHAT. REASON", the reason from errno when it is set.
inline TOutputError WriteError(const std::string& what, int error) {
  if (error == 0) return TOutputError("Cannot write " + what);
  return TOutputError("Cannot write " + what + ". " + std::strerror(error));
}

// A C++ stream as a sink, as tests and the fuzzer hand one in; each block is
// passed on at once.
class TStreamSink : public TOutputSink {
 public:
  explicit TStreamSink(std::ostream& out) : Out(out) {}
  bool Write(std::string_view utf8) override {
    Out.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
    Out.flush();
    return static_cast<bool>(Out);
  }

 private:
  std::ostream& Out;
};

class TOutputBuffer {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 16;

  explicit TOutputBuffer(TOutputSink& sink, std::string what = "the standard output")
      : Sink(sink), What(std::move(what)) {
    Data.reserve(2 * kBlockSize);
  }
  TOutputBuffer(const TOutputBuffer&) = delete;
  TOutputBuffer& operator=(const TOutputBuffer&) = delete;

  void Put(char c) { Data.push_back(c); }
  void Append(std::string_view text) { Data.append(text.data(), text.data() + text.size()); }
  template <typename... TArgs>
  void Format(fmt::format_string<TArgs...> format, TArgs&&... args) {
    fmt::format_to(std::back_inserter(Data), format, std::forward<TArgs>(args)...);
  }
  void AppendNumber(long long number) {
    const fmt::format_int digits(number);
    Data.append(digits.data(), digits.data() + digits.size());
  }

  // Called after each line or value: hands a full block to the sink, so the
  // buffer stays about one block long however much is written.
  void EndRecord() {
    if (Data.size() >= kBlockSize) Drain();
  }

  // Hands everything to the sink; throws TOutputError when it refuses it.
  void Drain() {
    if (Data.size() == 0) return;
    errno = 0;
    if (!Sink.Write(std::string_view(Data.data(), Data.size()))) throw WriteError(What, errno);
    Data.clear();
  }

 private:
  TOutputSink& Sink;
  std::string What;
  fmt::memory_buffer Data;
};

}  // namespace kestrine
