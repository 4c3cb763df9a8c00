#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "items.h"
#include "narrow_text.h"

namespace kestrine {

// Where one line of a language file belongs.
struct TLineVerdict {
  enum TKind {
    NoKey,      // a comment or a line without "=": shown among the source lines only
    Conformed,  // first line to give a reference key
    Ignored,    // its key is not a reference key
    Duplicate,  // gives again a reference key that an earlier line gave
  };
  TKind Kind = NoKey;
  std::string_view Key;
  // For a conformed line or a duplicate: the table entry of the key, which
  // holds the first line.
  std::int64_t ItemIndex = -1;
};

// Sorts line number lineIndex (from 0), a line of narrow text, marking a newly
// given reference key in the table.
TLineVerdict SortLine(TItems& items, std::int64_t lineIndex, std::string_view line);

// The same for a raw line (its bytes as read, before decoding), as SortLine
// sorts its narrow text, without making the narrow text where the bytes show
// that it would not change the key: when the bytes up to the first "=" are
// plain ASCII, or when the line is known to show as itself (showsAsItself).
// Other lines are turned into narrow text, kept in narrow, and the verdict's
// key points into it. asciiPrefix: how many bytes at the start are ASCII.
TLineVerdict SortRawLine(TItems& items, std::int64_t lineIndex, std::string_view raw,
                         std::size_t asciiPrefix, bool showsAsItself, TNarrowText& narrow);

}  // namespace kestrine
