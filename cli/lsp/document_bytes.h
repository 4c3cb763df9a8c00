// The bytes a document's check reads, so that the notes that depend on the
// bytes on disk come from them: the file's bytes when the editor's text is
// those bytes as it decoded them (bytes that are not UTF-8 shown as U+FFFD,
// the byte-order mark taken off); else the editor's text, behind the
// byte-order mark its file starts with when the editor took the mark off (it
// puts it back on saving). Where the check's bytes and the text differ, the
// map leads from an offset in one to the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/lint_check.h"

namespace kestrine {

// Leads from offsets in the bytes the check read to offsets in the text.
class TOffsetMap {
 public:
  // The text's offset for a byte offset: within bytes the text shows in
  // other bytes (a U+FFFD for them, a byte-order mark taken off), the start
  // of what shows them.
  std::size_t TextOffset(std::int64_t byteOffset) const;

  // From byte offset byteStart on, the bytes stand in the text at textStart,
  // the same bytes (same) or others.
  void Add(std::int64_t byteStart, std::size_t textStart, bool same) {
    Runs.push_back({byteStart, textStart, same});
  }

 private:
  struct TRun {
    std::int64_t ByteStart;
    std::size_t TextStart;
    bool Same;
  };
  // In order; none: the bytes are the text.
  std::vector<TRun> Runs;
};

struct TDocumentBytes {
  TBlockSource Blocks;
  TOffsetMap Map;
};

// path: the document's file, if it is one. The text is borrowed, not copied.
TDocumentBytes DocumentBytes(std::string_view text, const std::optional<std::string>& path);

}  // namespace kestrine
