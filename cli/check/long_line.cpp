/*
 * Gathers a line in a spill and reads it back whole; the spill gets every byte, the first 64 KiB
 * included, so Head is a copy and is not joined in.
 */
#include "check/long_line.h"

namespace kestrine {

void TLongLine::Append(std::string_view bytes) {
  if (Head.size() < kStartKept) Head.append(bytes.substr(0, kStartKept - Head.size()));
  Spill.Write(bytes);
  Size += static_cast<std::int64_t>(bytes.size());
}

std::string TLongLine::TakeWhole(std::string_view rest) {
  std::string whole;
  whole.reserve(static_cast<std::size_t>(Size) + rest.size());
  Spill.MoveTo([&whole](std::string_view block) { whole.append(block); });
  whole.append(rest);
  Size = 0;
  Head.clear();
  return whole;
}

}  // namespace kestrine
