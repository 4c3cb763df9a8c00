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
  // The open file the bytes go to, everything written so far already there,
  // so that the system can copy a file's bytes to it without them passing
  // through the program; -1 where there is no such file (a stream in memory,
  // a console).
  virtual int Descriptor() { return -1; }
};

enum class TStandardStream { Output, Error };

std::unique_ptr<TOutputSink> StandardSink(TStandardStream stream);

#ifndef _WIN32
// A sink writing to an open file descriptor, which it leaves open.
std::unique_ptr<TOutputSink> DescriptorSink(int descriptor);
#endif

}  // namespace kestrine
