// Reading a language file into lines of narrow text:
// bytes -> TLineSplitter -> raw lines -> DecodeLine -> NarrowFromUnits -> lines.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "narrow_text.h"

namespace kestrine {

// How many bytes a file is read in at a time.
constexpr std::size_t kReadBlockSize = std::size_t{1} << 20;

using TLineSink = std::function<void(TNarrowText&& line)>;
using TBlockSink = std::function<void(const char* bytes, std::size_t count)>;
// Reads up to count bytes into buffer; 0 at the end.
using TBlockRead = std::function<std::size_t(char* buffer, std::size_t count)>;

// Decodes one raw line and converts it to narrow text.
TNarrowText NarrowLineFromRaw(std::string_view raw);

// Narrow text of UTF-8 text such as a caption or a path, by the same decoder.
TNarrowText NarrowFromUtf8(std::string_view utf8);

// Hands the file's bytes to onBlock, block by block, up to the size the file
// has: the size is asked afresh before every block, so a file that grows or
// shrinks while it is read is followed to its current end, and a device (size
// 0) gives nothing. A pipe, FIFO or socket is read until its writer closes it;
// a FIFO that no program holds open for writing reads as empty at once.
// Throws TFileError.
void ReadFileBlocks(const std::string& path, const TBlockSink& onBlock);

// Hands onBlock what read gives, block by block, until it gives nothing.
void ReadBlocksToEnd(const TBlockRead& read, const TBlockSink& onBlock);

// Reads the file at path to its end and hands each line to onLine, in order.
// Throws TFileError when the file cannot be opened or a read fails; the lines
// handed over before a failed read stay handed over.
void ReadLanguageFile(const std::string& path, const TLineSink& onLine);

// The same for bytes already in memory.
void ReadLanguageBytes(std::string_view bytes, const TLineSink& onLine);

}  // namespace kestrine
