#pragma once

#include <ostream>
#include <string_view>

#include "io/output_sink.h"

namespace kestrine {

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

}  // namespace kestrine
