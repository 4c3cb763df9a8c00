// Edits of a file's bytes, as findings carry them: applied in order of place,
// each to the bytes as they stood before any was applied.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"

namespace kestrine {

struct TFileEdit {
  TByteSpan Replaced;
  std::string Bytes;
};

// The bytes with every edit made. Edits are sorted by place, those at the same
// place kept in the order given; an edit that overlaps one before it is left
// out, as it was found in bytes that one changes.
std::string WithEdits(std::string_view bytes, std::vector<TFileEdit> edits);

}  // namespace kestrine
