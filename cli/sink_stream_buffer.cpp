/*
 * Gathers stream output in a fixed block and passes it to the sink in the order written. The base
 * class's put pointers mark how much is held, and Drain resets them for overflow, xsputn, sync and
 * the destructor.
 */
#include "sink_stream_buffer.h"

#include <string_view>

namespace kestrine {

// Size 0 becomes 1, since overflow stores a byte right after draining.
TSinkStreamBuffer::TSinkStreamBuffer(TOutputSink& sink, std::size_t blockSize)
    : OutSink(sink), Block(blockSize == 0 ? 1 : blockSize) {
  setp(Block.data(), Block.data() + Block.size());
}

TSinkStreamBuffer::~TSinkStreamBuffer() {
  Drain();
}

bool TSinkStreamBuffer::Drain() {
  const std::string_view held(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(Block.data(), Block.data() + Block.size());
  return held.empty() || OutSink.Write(held);
}

TSinkStreamBuffer::int_type TSinkStreamBuffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  // With eof there is no byte to store, only the drain.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize TSinkStreamBuffer::xsputn(const char* text, std::streamsize count) {
  if (count <= 0) return 0;
  const auto size = static_cast<std::size_t>(count);
  const auto room = static_cast<std::size_t>(epptr() - pptr());
  if (size <= room) {
    traits_type::copy(pptr(), text, size);
    pbump(static_cast<int>(count));
    return count;
  }
  // Held bytes go first, so text too large for the block cannot overtake them.
  if (!Drain()) return 0;
  if (size < Block.size()) {
    traits_type::copy(pptr(), text, size);
    pbump(static_cast<int>(count));
    return count;
  }
  return OutSink.Write(std::string_view(text, size)) ? count : 0;
}

int TSinkStreamBuffer::sync() {
  return Drain() ? 0 : -1;
}

}  // namespace kestrine
