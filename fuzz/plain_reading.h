// A second reading and check of a language file, written straight from the
// rules and as plainly as possible: one byte at a time, a zero-filled line
// buffer, a table searched from its first entry, numbers printed by printf.
// The fuzz targets hold the core's faster reading and check against it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "narrow_text.h"

namespace kestrine::fuzz {

// The raw lines: the kept bytes before each carriage return.
std::vector<std::string> PlainRawLines(std::string_view bytes);

// The kept bytes after the last carriage return, which never become a line.
std::string PlainUnfinishedLine(std::string_view bytes);

// One raw line decoded into 16-bit code units.
std::u16string PlainDecode(std::string_view raw);

// The five panes as the check leaves them, one narrow text per row, and how
// many lines went where.
struct TPlainCheck {
  std::vector<TNarrowText> Source, Conform, Missing, Ignore, Duplicate;
  std::size_t NoKeyLines = 0, ConformLines = 0, IgnoreLines = 0, DuplicateLines = 0;
  std::size_t MissingNames = 0;
  std::vector<bool> NameFound;
};

TPlainCheck PlainCheck(const std::vector<TNarrowText>& lines,
                       const std::vector<TNarrowText>& names);

}  // namespace kestrine::fuzz
