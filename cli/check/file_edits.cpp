/*
 * Remakes a file's bytes from a list of edits, passing them on in parts. PiecedEdits sorts, clamps
 * and thins the edits into the ordered list without overlaps that ForEachRewrittenPart relies on:
 * it copies the bytes between edits and puts each edit's pieces in place of its span. Old bytes
 * come through a TRangeReader, both for the copying and for moved pieces.
 * DropEditsThatChangeNothing can run in between, since it only removes edits and keeps their
 * order.
 */
#include "check/file_edits.h"

#include <algorithm>
#include <cstring>

namespace kestrine {
namespace {

// Whether the parts handed to Feed, one after another, are the file's bytes
// from a place on: compared a block at a time, never held whole.
class TSameBytes {
 public:
  TSameBytes(const TRangeReader& read, std::int64_t from, std::int64_t to)
      : Read(read), At(from), End(to) {}

  void Feed(std::string_view part) {
    if (!Same || part.empty()) return;
    const auto count = static_cast<std::int64_t>(part.size());
    if (count > End - At) {
      Same = false;
      return;
    }
    std::size_t offset = 0;
    // For a moved piece this read starts inside the take of another read of the same reader, so a
    // reader must bear nested calls.
    Read(At, At + count, [&](std::string_view old) {
      Same = Same && std::memcmp(old.data(), part.data() + offset, old.size()) == 0;
      offset += old.size();
    });
    At += count;
  }
  // Parts that matched but stopped short of the end are not the same bytes.
  bool Whole() const { return Same && At == End; }

 private:
  const TRangeReader& Read;
  std::int64_t At, End;
  bool Same = true;
};

std::int64_t NewSize(const TPiecedEdit& edit, std::string_view lineEnd) {
  std::int64_t size = 0;
  for (const TEditPiece& piece : edit.Pieces) {
    switch (piece.Kind) {
      case TEditPiece::TKind::Moved:
        size += piece.Moved.To - piece.Moved.From;
        break;
      case TEditPiece::TKind::Added:
        size += static_cast<std::int64_t>(piece.Added.size());
        break;
      case TEditPiece::TKind::LineEnd:
        size += static_cast<std::int64_t>(lineEnd.size());
        break;
    }
  }
  return size;
}

}  // namespace

TRangeReader ReaderOf(std::string_view bytes) {
  return [bytes](std::int64_t from, std::int64_t to, const TBytePart& take) {
    if (to > from) {
      take(bytes.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    }
  };
}

std::vector<TPiecedEdit> PiecedEdits(std::vector<TFileEdit> edits, std::int64_t size) {
  // Stable, so that insertions at one place keep the order given.
  std::stable_sort(edits.begin(), edits.end(), [](const TFileEdit& a, const TFileEdit& b) {
    return a.Replaced.From < b.Replaced.From;
  });
  std::vector<TPiecedEdit> pieced;
  std::int64_t done = 0;
  for (TFileEdit& edit : edits) {
    const std::int64_t from = std::min(edit.Replaced.From, size);
    const std::int64_t to = std::min(std::max(edit.Replaced.To, from), size);
    // With edits [2,5), [4,6) and [5,5), done is 5 after the first: the second starts at 4 and is
    // dropped, the third starts at 5 and stays.
    if (from < done) continue;
    done = to;
    TPiecedEdit made{{from, to}, {}};
    // A deletion gets no pieces: its span is skipped and nothing is written for it.
    if (!edit.Bytes.empty()) {
      made.Pieces.push_back({TEditPiece::TKind::Added, {}, std::move(edit.Bytes)});
    }
    pieced.push_back(std::move(made));
  }
  return pieced;
}

void ForEachNewPart(const TPiecedEdit& edit, const TRangeReader& read, std::string_view lineEnd,
                    const TBytePart& take) {
  for (const TEditPiece& piece : edit.Pieces) {
    switch (piece.Kind) {
      case TEditPiece::TKind::Moved:
        read(piece.Moved.From, piece.Moved.To, take);
        break;
      case TEditPiece::TKind::Added:
        if (!piece.Added.empty()) take(piece.Added);
        break;
      case TEditPiece::TKind::LineEnd:
        take(lineEnd);
        break;
    }
  }
}

void DropEditsThatChangeNothing(TRewrite& rewrite) {
  const auto same = [&rewrite](const TPiecedEdit& edit) {
    // Comparing sizes first spares reading the file for edits that change its length.
    if (NewSize(edit, rewrite.LineEnd) != edit.Replaced.To - edit.Replaced.From) return false;
    TSameBytes compared(rewrite.Read, edit.Replaced.From, edit.Replaced.To);
    ForEachNewPart(edit, rewrite.Read, rewrite.LineEnd,
                   [&compared](std::string_view part) { compared.Feed(part); });
    return compared.Whole();
  };
  rewrite.Edits.erase(std::remove_if(rewrite.Edits.begin(), rewrite.Edits.end(), same),
                      rewrite.Edits.end());
}

void ForEachRewrittenPart(const TRewrite& rewrite, const TBytePart& take) {
  std::int64_t done = 0;
  for (const TPiecedEdit& edit : rewrite.Edits) {
    rewrite.Read(done, edit.Replaced.From, take);
    ForEachNewPart(edit, rewrite.Read, rewrite.LineEnd, take);
    done = edit.Replaced.To;
  }
  // The bytes after the last edit, or the whole file when there are no edits.
  rewrite.Read(done, rewrite.Size, take);
}

std::string WithEdits(std::string_view bytes, std::vector<TFileEdit> edits) {
  const auto size = static_cast<std::int64_t>(bytes.size());
  // PiecedEdits makes only Added pieces, so the line end given here is never written.
  const TRewrite rewrite{size, ReaderOf(bytes), PiecedEdits(std::move(edits), size), "\r\n"};
  std::string edited;
  edited.reserve(bytes.size());
  ForEachRewrittenPart(rewrite, [&edited](std::string_view part) { edited.append(part); });
  return edited;
}

}  // namespace kestrine
