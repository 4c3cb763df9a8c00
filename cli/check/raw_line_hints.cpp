/*
 * Notes, byte by byte, where the reader will drop, misread or replace something in a language
 * file. Bytes arrive through Feed, or through SkipQuietBytes where they draw no note; EndLine
 * follows at each carriage return, and Finish once at the end. A carriage return is judged only
 * when the next byte shows whether a line feed follows, so that question stays open from one call
 * to the next, as does a sequence cut by a block's end. Problems gather in three line notes, which
 * EndLine hands over and clears.
 */
#include "check/raw_line_hints.h"

#include "byte_scan.h"
#include "check/unicode_text.h"
#include "utf8_decoder.h"

namespace kestrine {
namespace {

// A note without a column; std::nullopt stands for the file as a whole.
TFindingView FileNote(TFindingId id, std::optional<std::int64_t> line) {
  return TFindingView(id, line);
}

}  // namespace

void TRawLineHints::Feed(std::string_view bytes) {
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = at + bytes.size();
  while (at != end) {
    // The short cut waits until the head bytes are in, the byte after a carriage return is judged
    // and no sequence is open: in each of these states ScanByte must see the very next byte.
    if (HeadCount == 3 && !AfterCarriageReturn && SequenceWanted == 0) {
      // Between sequences, printable ASCII needs nothing but counting, and a
      // well-formed character that narrow text holds needs no note.
      const auto* start = at;
      at = SkipPlain(at, end);
      Column += at - start;
      if (at == end) break;
      if (const int length = Coverage.ShownLength(at, end)) {
        at += length;
        Column += length;
        continue;
      }
    }
    ScanByte(*at++);
  }
}

bool TRawLineHints::SkipQuietBytes(std::string_view bytes) {
  // An empty call counts as taken even here, and leaves a pending carriage return pending.
  if (HeadCount < 3 || SequenceWanted != 0 || bytes.empty()) return bytes.empty();
  if (AfterCarriageReturn) {
    AfterCarriageReturn = false;
    if (bytes.front() == '\n') {
      CountLineEnd(CrLf, LinesEnded);
      bytes.remove_prefix(1);
    } else {
      CountLineEnd(CrAlone, LinesEnded);
    }
  } else if (bytes.front() == '\n') {
    return false;
  }
  Column += static_cast<std::int64_t>(bytes.size());
  return true;
}

// Printable ASCII from at on, eight bytes at a time while a word holds only
// such bytes: most of a language file is.
const unsigned char* TRawLineHints::SkipPlain(const unsigned char* at, const unsigned char* end) {
  while (end - at >= 8) {
    const std::uint64_t word = LoadWord(at);
    // A control byte or one from 0x80 up somewhere in the word ends the fast loop. The loop below
    // finds its exact place, and also takes the last bytes that fill no word.
    if ((BytesBelow(word, 0x20) | HighBytes(word)) != 0) break;
    at += 8;
  }
  while (at != end && *at >= 0x20 && *at < 0x80) ++at;
  return at;
}

void TRawLineHints::ScanByte(unsigned char byte) {
  if (HeadCount < 3) {
    Head[HeadCount++] = byte;
    // Settled before the third byte reaches ScanKeptByte, so the mark is already known when its
    // sequence finishes.
    BomAtStart = HeadCount == 3 && Head[0] == 0xEF && Head[1] == 0xBB && Head[2] == 0xBF;
  }
  if (AfterCarriageReturn) {
    AfterCarriageReturn = false;
    if (byte == '\n') {
      CountLineEnd(CrLf, LinesEnded);
      return;  // part of the line end before, not of this line
    }
    CountLineEnd(CrAlone, LinesEnded);
  }
  ++Column;
  if (byte >= 0x20) {
    // Only kept bytes enter a sequence: a control byte between a lead byte and its continuation
    // takes a column but does not break the sequence.
    ScanKeptByte(byte);
  } else if (byte == '\n') {
    // This line feed stands inside the line being read, hence the 1 more; the line ends above
    // belong to the line before.
    CountLineEnd(LfAlone, LinesEnded + 1);
  } else if (IsFirst(ControlNote, Column)) {
    ControlNote.Id = byte == '\t' ? TFindingId::TabDropped : TFindingId::ControlByteDropped;
    ControlNote.Byte = byte;
  }
}

// Mirrors the decoder: a lead byte decides how many bytes the step takes, and
// the step takes them whatever they are.
void TRawLineHints::ScanKeptByte(unsigned char byte) {
  if (SequenceWanted == 0) {
    if (byte < 0x80) return;
    // C3 wants 2 bytes and E3 wants 3; a stray 80 to BF and everything from F0 up want 4.
    SequenceWanted = byte >= 0xC0 && byte <= 0xDF ? 2 : byte >= 0xE0 && byte <= 0xEF ? 3 : 4;
  }
  Sequence[SequenceLength] = byte;
  SequenceColumns[SequenceLength] = Column;
  if (++SequenceLength == SequenceWanted) FinishSequence();
}

void TRawLineHints::FinishSequence() {
  const unsigned char lead = Sequence[0];
  const std::int64_t column = SequenceColumns[0];
  const int length = SequenceLength;
  const int wanted = SequenceWanted;
  // Cleared ahead of the returns below, so that the next byte starts afresh whichever case is
  // chosen.
  SequenceLength = 0;
  SequenceWanted = 0;
  const bool cutOff = length < wanted;
  int badByte = 0;
  for (int k = 1; k < length && badByte == 0; ++k) {
    if (!IsUtf8Continuation(Sequence[k])) badByte = k;
  }
  // Bytes past the end of the line read as 0, as in the decoder.
  const auto byteAt = [&](int k) -> unsigned { return k < length ? Sequence[k] : 0u; };

  if (wanted == 4) {
    // Any other lead byte is one "?" that swallows the three bytes after it.
    if (!IsFirst(Utf8Note, column)) return;
    Utf8Note.Byte = lead;
    Utf8Note.Swallowed = length - 1;
    if (lead <= 0xBF) {
      Utf8Note.Id = TFindingId::StrayContinuationByte;
      return;
    }
    // F0 9F 98 80 gives 0x1F000 + 0x600 + 0 = U+1F600.
    const char32_t codePoint = ((lead & 0x07u) << 18) | ((byteAt(1) & 0x3Fu) << 12) |
                               ((byteAt(2) & 0x3Fu) << 6) | (byteAt(3) & 0x3Fu);
    if (lead <= 0xF7 && !cutOff && badByte == 0 && codePoint >= 0x10000 && codePoint <= 0x10FFFF) {
      Utf8Note.Id = TFindingId::FourByteSequence;
      Utf8Note.CodePoint = codePoint;
    } else if (lead <= 0xF7) {
      Utf8Note.Id = TFindingId::BrokenFourByteSequence;
    } else {
      Utf8Note.Id = TFindingId::NeverUtf8Byte;
    }
    return;
  }

  // E3 81 82 gives 0x3000 + 0x40 + 0x02 = U+3042; with the last byte cut off, 0 takes its place
  // and the unit is U+3040.
  const unsigned unit =
      wanted == 2 ? ((lead & 0x1Fu) << 6) | (byteAt(1) & 0x3Fu)
                  : ((lead & 0x0Fu) << 12) | ((byteAt(1) & 0x3Fu) << 6) | (byteAt(2) & 0x3Fu);
  const auto describe = [&](TLineNote& note, TFindingId id) {
    note.Id = id;
    note.CodePoint = unit;
    SetShown(note, static_cast<char16_t>(unit));
  };
  if (cutOff) {
    if (IsFirst(Utf8Note, column)) describe(Utf8Note, TFindingId::CutOffSequence);
  } else if (badByte != 0) {
    if (IsFirst(Utf8Note, column)) {
      describe(Utf8Note, TFindingId::NotAContinuationByte);
      Utf8Note.Byte = Sequence[badByte];
      Utf8Note.OtherColumn = SequenceColumns[badByte];
    }
  } else if (unit < (wanted == 2 ? 0x80u : 0x800u)) {
    // C1 81 gives 0x41, which one byte could have held.
    if (IsFirst(Utf8Note, column)) describe(Utf8Note, TFindingId::OverlongForm);
  } else if (unit >= 0xD800 && unit <= 0xDFFF) {
    if (IsFirst(Utf8Note, column)) describe(Utf8Note, TFindingId::EncodedSurrogate);
  } else if (!(BomAtStart && LinesEnded == 0 && column == 1) &&
             !Coverage.Shows(static_cast<char16_t>(unit))) {
    // (A byte-order mark at the start has a note of its own.)
    if (IsFirst(NarrowNote, column)) describe(NarrowNote, TFindingId::NotInShiftJis);
  }
}

void TRawLineHints::CountLineEnd(TLineEnd lineEnd, std::int64_t lineNumber) {
  ++LineEndCounts[lineEnd];
  if (!FirstLineEnd) {
    FirstLineEnd = lineEnd;
  } else if (lineEnd != *FirstLineEnd && !FirstOtherLineEndLine) {
    FirstOtherLineEndLine = lineNumber;
  }
}

bool TRawLineHints::IsFirst(TLineNote& note, std::int64_t column) {
  // Later problems still raise the count, which EmitLineNote hands on less one as More.
  if (note.Count++ > 0) return false;
  note.Column = column;
  return true;
}

void TRawLineHints::SetShown(TLineNote& note, char16_t unit) const {
  // A unit of 0, as C0 80 decodes to, has no character to show, and EmitLineNote then leaves Shown
  // unset.
  note.ShowsNothing = unit == 0;
  if (unit != 0) note.Shown = Coverage.ShownAs(unit);
}

void TRawLineHints::EmitLineNote(TLineNote& note, std::int64_t lineNumber,
                                 const TFindingSink& onFinding) {
  if (note.Count == 0) return;
  TFindingView finding(note.Id, lineNumber, note.Column);
  TFindingArgs& args = finding.Args;
  args.Column = note.Column;
  args.OtherColumn = note.OtherColumn;
  args.More = note.Count - 1;
  args.Count = note.Swallowed;
  args.Byte = note.Byte;
  args.CodePoint = note.CodePoint;
  if (!note.ShowsNothing) args.Shown = note.Shown;
  onFinding(finding);
  note = TLineNote();
}

void TRawLineHints::EndLine(std::int64_t lineNumber, const TFindingSink& onFinding) {
  // The carriage return takes a head place, so EF BB, a carriage return and BF make no byte-order
  // mark.
  if (HeadCount < 3) Head[HeadCount++] = '\r';
  // Still pending here means that two carriage returns stand side by side. LinesEnded must still
  // hold the number of the line before, which the first of them ended.
  if (AfterCarriageReturn) CountLineEnd(CrAlone, LinesEnded);
  // A sequence does not run on into the next line: it is judged with the bytes it has.
  if (SequenceWanted != 0) FinishSequence();

  if (lineNumber == 1 && BomAtStart) {
    TLineNote mark;
    SetShown(mark, 0xFEFF);
    TFindingView finding(TFindingId::ByteOrderMark, 1, 1);
    finding.Args.Shown = mark.Shown;
    onFinding(finding);
  }
  if ((ControlNote.Count | Utf8Note.Count | NarrowNote.Count) != 0) {
    EmitLineNote(ControlNote, lineNumber, onFinding);
    EmitLineNote(Utf8Note, lineNumber, onFinding);
    EmitLineNote(NarrowNote, lineNumber, onFinding);
  }

  LinesEnded = lineNumber;
  Column = 0;
  AfterCarriageReturn = true;
}

void TRawLineHints::Finish(std::int64_t linesRead, std::size_t unreadBytes,
                           const TFindingSink& onFinding) {
  // A carriage return as the file's last byte ends the file as much as a line:
  // it says nothing about the file's style, so it is not counted.
  if (linesRead == 0) {
    if (LineEndCounts[LfAlone] > 0) {
      onFinding(FileNote(TFindingId::OnlyLineFeeds, std::nullopt));
    } else if (unreadBytes > 0) {
      onFinding(FileNote(TFindingId::NoCarriageReturn, std::nullopt));
    }
    return;
  }
  if (FirstOtherLineEndLine) {
    TFindingView mixed =
        FileNote(LineEndCounts[LfAlone] > 0 ? TFindingId::MixedLineEndsWithLineFeeds
                                            : TFindingId::MixedLineEnds,
                 FirstOtherLineEndLine);
    mixed.Args.CrLf = LineEndCounts[CrLf];
    mixed.Args.CrAlone = LineEndCounts[CrAlone];
    mixed.Args.LfAlone = LineEndCounts[LfAlone];
    onFinding(mixed);
  }
  if (unreadBytes > 0) {
    // Counted as they stand in the file, the dropped ones too.
    TFindingView unread = FileNote(TFindingId::UnreadBytes, linesRead + 1);
    unread.Args.Count = Column;
    onFinding(unread);
  }
}

}  // namespace kestrine
