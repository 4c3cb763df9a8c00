// Notes on the raw bytes of a language file, which the window passes over in
// silence: a byte-order mark at the start, line ends that end no line, bytes
// that are not UTF-8, characters that narrow text cannot hold, and control
// bytes that are dropped. It sees the bytes before anything is dropped or
// decoded, and mirrors the reader's rules to say what became of them.
//
// It is fed the blocks the line splitter is fed, cut at each carriage return,
// and keeps a few counters per line, never the line: its memory stays the same
// however long the file or its lines are.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "check/finding.h"
#include "check/narrow_coverage.h"

namespace kestrine {

using TFindingSink = std::function<void(const TFindingView&)>;

class TRawLineHints {
 public:
  explicit TRawLineHints(TNarrowCoverage& coverage) : Coverage(coverage) {}

  // Bytes of the line being read, in file order; never a carriage return.
  void Feed(std::string_view bytes);

  // Bytes of the line being read that the caller knows draw no note: no byte
  // below 0x20 but perhaps a line feed at the start, and every character well
  // formed and held by narrow text. False, and nothing taken, where they must
  // be fed byte by byte after all (at the start of the file, where they could
  // begin a byte-order mark, or for a line feed that follows no carriage
  // return).
  bool SkipQuietBytes(std::string_view bytes);

  // The carriage return that ends line lineNumber (from 1): hands over the
  // notes on that line.
  void EndLine(std::int64_t lineNumber, const TFindingSink& onFinding);

  // The end of the file, after linesRead lines, with unreadBytes kept bytes
  // after the last carriage return: hands over the notes on the whole file.
  void Finish(std::int64_t linesRead, std::size_t unreadBytes, const TFindingSink& onFinding);

 private:
  // The first problem of one sort on the current line, and how many there are.
  struct TLineNote {
    std::int64_t Count = 0;
    std::int64_t Column = 0;
    TFindingId Id = TFindingId::ControlByteDropped;
    std::int64_t OtherColumn = 0;
    int Byte = 0;
    int Swallowed = 0;
    char32_t CodePoint = 0;
    std::string Shown;  // the character as the window shows it
    bool ShowsNothing = false;
  };
  enum TLineEnd { CrLf, CrAlone, LfAlone };

  static const unsigned char* SkipPlain(const unsigned char* at, const unsigned char* end);
  void ScanByte(unsigned char byte);
  void ScanKeptByte(unsigned char byte);
  void FinishSequence();
  void CountLineEnd(TLineEnd lineEnd, std::int64_t lineNumber);
  void EmitLineNote(TLineNote& note, std::int64_t lineNumber, const TFindingSink& onFinding);
  // True for the first problem of its sort on the line: only that one is
  // described, the others are counted.
  static bool IsFirst(TLineNote& note, std::int64_t column);
  void SetShown(TLineNote& note, char16_t unit) const;

  TNarrowCoverage& Coverage;

  // The first three bytes of the file, to spot a byte-order mark.
  unsigned char Head[3] = {};
  int HeadCount = 0;
  bool BomAtStart = false;

  std::int64_t LinesEnded = 0;
  std::int64_t Column = 0;  // of the last byte taken on the current line
  bool AfterCarriageReturn = false;
  std::int64_t LineEndCounts[3] = {};
  std::optional<TLineEnd> FirstLineEnd;
  std::optional<std::int64_t> FirstOtherLineEndLine;

  // The UTF-8 sequence being read, as the decoder would step over it.
  unsigned char Sequence[4] = {};
  std::int64_t SequenceColumns[4] = {};
  int SequenceLength = 0;
  int SequenceWanted = 0;  // 0 between sequences

  TLineNote ControlNote, Utf8Note, NarrowNote;
};

}  // namespace kestrine
