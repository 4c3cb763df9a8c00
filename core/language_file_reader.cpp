/*
 * Turns a language file's bytes into lines of narrow text. Blocks read from the file, or one span
 * of memory, go through a line splitter, and each raw line it ends is converted and given to the
 * caller's sink before the next is cut. Text after the last carriage return stays in the splitter
 * and never reaches the sink.
 */
#include "language_file_reader.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ascii.h"
#include "file_source.h"
#include "line_splitter.h"
#include "utf8_decoder.h"

namespace kestrine {

TNarrowText NarrowLineFromRaw(std::string_view raw) {
  // Plain ASCII decodes to itself and is its own narrow text.
  if (IsAscii(raw)) return TNarrowText(raw);
  thread_local std::u16string units;  // one buffer for every line
  DecodeLineInto(raw, units);
  return NarrowFromUnits(units);
}

TNarrowText NarrowFromUtf8(std::string_view utf8) {
  return NarrowLineFromRaw(utf8);
}

void ReadBlocksToEnd(const TBlockRead& read, const TBlockSink& onBlock) {
  std::vector<char> block(kReadBlockSize);
  for (;;) {
    const std::size_t got = read(block.data(), block.size());
    if (got == 0) break;
    onBlock(block.data(), got);
  }
}

void ReadFileBlocks(const std::string& path, const TBlockSink& onBlock) {
  TFileSource file(path);
  if (file.IsStream()) {
    return ReadBlocksToEnd(
        [&file](char* buffer, std::size_t count) { return file.Read(buffer, count); }, onBlock);
  }
  // Grown to the first block's size only: a small file needs no large buffer.
  std::vector<char> block;
  std::int64_t position = 0;
  for (;;) {
    const std::int64_t size = file.Size();
    if (position >= size) break;
    const auto wanted =
        static_cast<std::size_t>(std::min<std::int64_t>(size - position, kReadBlockSize));
    if (block.size() < wanted) block.resize(wanted);
    const std::size_t got = file.Read(block.data(), wanted);
    // A read that gives nothing leaves position where it was, so going on could repeat it without
    // end.
    if (got == 0) break;
    onBlock(block.data(), got);
    // Advances by what was read, not by what was wanted, so a short read is followed by one for
    // the rest.
    position += static_cast<std::int64_t>(got);
  }
}

void ReadLanguageFile(const std::string& path, const TLineSink& onLine) {
  // Lives across all blocks, so a line cut by a block's end is joined with its rest.
  TLineSplitter splitter;
  const auto onRawLine = [&](std::string_view raw) { onLine(NarrowLineFromRaw(raw)); };
  ReadFileBlocks(
      path, [&](const char* bytes, std::size_t count) { splitter.Feed(bytes, count, onRawLine); });
}

void ReadLanguageBytes(std::string_view bytes, const TLineSink& onLine) {
  TLineSplitter splitter;
  splitter.Feed(bytes.data(), bytes.size(),
                [&](std::string_view raw) { onLine(NarrowLineFromRaw(raw)); });
}

}  // namespace kestrine
