/*
 * Copies texts into heap chunks that are never resized or moved, so views handed out earlier stay
 * valid for the store's lifetime.
 */
#include "check/text_store.h"

#include <algorithm>
#include <cstring>

namespace kestrine {

std::string_view TTextStore::Keep(std::string_view text) {
  constexpr std::size_t kChunkBytes = std::size_t{64} << 10;
  if (text.empty()) return {};
  // What is left of the old chunk is given up; a text above 64 KiB gets a chunk of exactly its
  // size.
  if (text.size() > Left) {
    const std::size_t size = std::max(kChunkBytes, text.size());
    Chunks.push_back(std::make_unique<char[]>(size));
    Free = Chunks.back().get();
    Left = size;
  }
  std::memcpy(Free, text.data(), text.size());
  const std::string_view kept(Free, text.size());
  Free += text.size();
  Left -= text.size();
  return kept;
}

}  // namespace kestrine
