// Where kestrine-lint's text leaves the program: standard output or standard
// error, handed over in whole blocks of UTF-8. Each platform has its own
// implementation (output_sink_posix.cpp, output_sink_win.cpp).
#pragma once

#include <memory>
#include <string_view>

namespace kestrine {

class TOutputSink {
 public:
  virtual ~TOutputSink() = default;
  // Writes every byte of the block; false when the system refused some.
  virtual bool Write(std::string_view utf8) = 0;
};

enum class TStandardStream { Output, Error };

std::unique_ptr<TOutputSink> StandardSink(TStandardStream stream);

}  // namespace kestrine
