// Report text that comes later in the output than text still being written:
// kept in memory while it is small, moved to a private temporary file once it
// outgrows the memory allowed for it, and handed on whole at the end.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "io/output_buffer.h"
#include "io/output_sink.h"
#include "io/spill_file.h"

namespace kestrine {

class TSpillSink : public TOutputSink {
 public:
  explicit TSpillSink(std::size_t memoryLimit = std::size_t{1} << 20) : MemoryLimit(memoryLimit) {}

  // Throws TOutputError when the temporary file cannot be made or written.
  bool Write(std::string_view bytes) override;

  // Everything written, in order, to out; then the sink is empty again.
  void MoveTo(TOutputBuffer& out);
  // Everything written, in order, handed to take a block at a time; then the
  // sink is empty again.
  void MoveTo(const std::function<void(std::string_view)>& take);

  // Everything written, in order, handed to take a block at a time; the sink
  // keeps it, so it can be read again.
  void ReadBack(const std::function<void(std::string_view)>& take);
  // Forgets everything written.
  void Clear();

  bool Spilled() const { return File != nullptr; }

 private:
  std::size_t MemoryLimit;
  std::string Memory;
  std::unique_ptr<TSpillFile> File;
};

}  // namespace kestrine
