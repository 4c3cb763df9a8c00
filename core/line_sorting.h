#pragma once

#include <cstdint>
#include <string_view>

#include "items.h"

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
  // For a duplicate: the table entry of the key, which holds the first line.
  std::int64_t ItemIndex = -1;
};

// Sorts line number lineIndex (from 0), marking a newly given reference key in
// the table.
TLineVerdict SortLine(TItems& items, std::int64_t lineIndex, std::string_view line);

}  // namespace kestrine
