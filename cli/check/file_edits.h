// Edits of a file's bytes: as findings carry them (new bytes whole), and as
// a file's bytes are remade from them (new bytes in pieces, some of them the
// file's own from elsewhere), in bounded memory however large the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"

namespace kestrine {

struct TFileEdit {
  TByteSpan Replaced;
  std::string Bytes;
};

// A piece of what takes the place of bytes an edit replaces.
struct TEditPiece {
  enum class TKind {
    Moved,    // bytes of the file, from elsewhere in it
    Added,    // new bytes
    LineEnd,  // the line end the file's added lines take
  };
  TKind Kind = TKind::Added;
  TByteSpan Moved;
  std::string Added;
};

struct TPiecedEdit {
  TByteSpan Replaced;
  std::vector<TEditPiece> Pieces;
};

// The file's bytes [from, to), handed to take a block at a time.
using TBytePart = std::function<void(std::string_view part)>;
using TRangeReader = std::function<void(std::int64_t from, std::int64_t to, const TBytePart& take)>;

// A file's bytes, read again: the file is bytes, borrowed.
TRangeReader ReaderOf(std::string_view bytes);

// What a file is made of once edited: its size, its bytes read again, the
// edits (in order of place, none overlapping) and the line end they add.
struct TRewrite {
  std::int64_t Size = 0;
  TRangeReader Read;
  std::vector<TPiecedEdit> Edits;
  std::string_view LineEnd = "\r\n";
};

// Edits as findings carry them, in order of place, those at the same place in
// the order given; an edit that overlaps one before it is left out, as it was
// found in bytes that one changes. A place past the end is the end.
std::vector<TPiecedEdit> PiecedEdits(std::vector<TFileEdit> edits, std::int64_t size);

// The bytes that take the place of those the edit replaces, each piece
// handed to take: moved bytes as read gives them.
void ForEachNewPart(const TPiecedEdit& edit, const TRangeReader& read, std::string_view lineEnd,
                    const TBytePart& take);

// The rewrite without the edits that leave their bytes as they are.
void DropEditsThatChangeNothing(TRewrite& rewrite);

// The file's bytes once edited, a part at a time.
void ForEachRewrittenPart(const TRewrite& rewrite, const TBytePart& take);

// The same whole, for bytes at hand: each edit made, as PiecedEdits takes them.
std::string WithEdits(std::string_view bytes, std::vector<TFileEdit> edits);

}  // namespace kestrine
