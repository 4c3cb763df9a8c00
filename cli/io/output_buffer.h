// Reports are formatted into one reused buffer, which goes to the sink in
// large blocks: no stream call per field and no allocation per line.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "io/output_error.h"
#include "io/output_sink.h"

namespace kestrine {

class TOutputBuffer {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 16;

  // The buffer starts small and doubles up to about two blocks: a report of a
  // small file, or a pane that waits for its turn, takes little.
  explicit TOutputBuffer(TOutputSink& sink, std::string what = "the standard output")
      : OutSink(sink), What(std::move(what)) {
    Grow(kFirstCapacity);
  }
  TOutputBuffer(const TOutputBuffer&) = delete;
  TOutputBuffer& operator=(const TOutputBuffer&) = delete;

  void Put(char c) {
    if (End == Limit) Grow(1);
    *End++ = c;
  }
  void Append(std::string_view text) {
    if (text.empty()) return;
    std::memcpy(Room(text.size()), text.data(), text.size());
    End += text.size();
  }
  template <typename... TArgs>
  void Format(fmt::format_string<TArgs...> format, TArgs&&... args) {
    Scratch.clear();
    fmt::format_to(std::back_inserter(Scratch), format, std::forward<TArgs>(args)...);
    Append(std::string_view(Scratch.data(), Scratch.size()));
  }
  // The pieces one after another, copied in one go: the hottest lines of a
  // report are many short pieces.
  void AppendAll(std::initializer_list<std::string_view> pieces) {
    std::size_t count = 0;
    for (const std::string_view piece : pieces) count += piece.size();
    char* at = Room(count);
    for (const std::string_view piece : pieces) {
      std::memcpy(at, piece.data(), piece.size());
      at += piece.size();
    }
    Commit(at);
  }
  void AppendNumber(long long number) {
    const fmt::format_int digits(number);
    Append(std::string_view(digits.data(), digits.size()));
  }

  // Space for count bytes at the end, for a value written in place: fill some
  // of it, then Commit the end of what was filled.
  char* Room(std::size_t count) {
    if (static_cast<std::size_t>(Limit - End) < count) Grow(count);
    return End;
  }
  void Commit(char* end) { End = end; }

  // Called after each line or value: hands a full block to the sink, so the
  // buffer stays about one block long however much is written.
  void EndRecord() {
    if (Size() >= kBlockSize) Drain();
  }

  // Hands everything to the sink; throws TOutputError when it refuses it.
  void Drain() {
    if (Size() == 0) return;
    errno = 0;
    if (!OutSink.Write(std::string_view(Data.get(), Size()))) throw WriteError(What, errno);
    End = Data.get();
  }

  // What is held and not yet drained; Since(Size()) taken before writing a
  // value is that value, until the next EndRecord or Drain.
  std::size_t Size() const { return static_cast<std::size_t>(End - Data.get()); }
  std::string_view Since(std::size_t from) const {
    return std::string_view(Data.get() + from, Size() - from);
  }

  // Where drained text goes, and what an error says was written to.
  TOutputSink& Sink() { return OutSink; }
  const std::string& Name() const { return What; }

 private:
  static constexpr std::size_t kFirstCapacity = std::size_t{1} << 12;

  // Room for at least count more bytes, keeping what is held.
  void Grow(std::size_t count) {
    const std::size_t size = Data ? Size() : 0;
    const std::size_t capacity =
        std::max(2 * static_cast<std::size_t>(Limit - Data.get()), size + count);
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (size > 0) std::memcpy(grown.get(), Data.get(), size);
    Data = std::move(grown);
    End = Data.get() + size;
    Limit = Data.get() + capacity;
  }

  TOutputSink& OutSink;
  std::string What;
  // Held text is [Data, End); the allocation ends at Limit.
  std::unique_ptr<char[]> Data;
  char* End = nullptr;
  char* Limit = nullptr;
  fmt::memory_buffer Scratch;  // for the rare formatted line
};

}  // namespace kestrine
