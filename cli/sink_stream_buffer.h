// A stream buffer that gathers what is written into one block and hands the
// block to a sink whole: when it is full, and on flush. Writes larger than the
// block go to the sink directly.
#pragma once

#include <cstddef>
#include <streambuf>
#include <vector>

#include "output_sink.h"

namespace kestrine {

class TSinkStreamBuffer : public std::streambuf {
 public:
  static constexpr std::size_t DefaultBlockSize = 64 * 1024;

  explicit TSinkStreamBuffer(TOutputSink& sink, std::size_t blockSize = DefaultBlockSize);
  ~TSinkStreamBuffer() override;
  TSinkStreamBuffer(const TSinkStreamBuffer&) = delete;
  TSinkStreamBuffer& operator=(const TSinkStreamBuffer&) = delete;

  // Where the blocks go.
  TOutputSink& Sink() { return OutSink; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  // Hands what the block holds to the sink and empties it.
  bool Drain();

  TOutputSink& OutSink;
  std::vector<char> Block;
};

}  // namespace kestrine
