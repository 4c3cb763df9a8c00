#include "check/lint_check.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "ascii.h"
#include "byte_scan.h"
#include "check/baseline.h"
#include "check/finding_kinds.h"
#include "check/ignore_comment.h"
#include "check/key_place.h"
#include "check/line.h"
#include "check/line_key_reading.h"
#include "check/line_reader.h"
#include "check/missing_key_line.h"
#include "check/quoted_text.h"
#include "check/raw_line_hints.h"
#include "check/text_cells.h"
#include "check/text_comparison.h"
#include "check/waiting_ignore_comments.h"
#include "language_file_reader.h"
#include "line_key.h"
#include "line_splitter.h"
#include "narrow_text.h"
#include "utf8_decoder.h"
#include "utf8_encoder.h"

namespace kestrine {
namespace {

// Enough of a line to find a key that could be a misspelt name.
constexpr std::size_t kKeyBytesLooked = 1024;

// The key of an unknown key line as its bytes decode, before narrow text turns
// invisible and foreign characters into look-alikes or "?".
std::u16string DecodedKey(std::string_view raw) {
  std::u16string units = DecodeLine(raw.substr(0, kKeyBytesLooked));
  const auto equals = units.find(u'=');
  units.resize(equals == std::u16string::npos ? 0 : equals);
  return units;
}

// The finding of an ignore comment that cannot be read.
TFindingId FaultRowOf(TIgnoreComment::TFault fault) {
  switch (fault) {
    case TIgnoreComment::TFault::NoKind:
      return TFindingId::IgnoreNamesNoKind;
    case TIgnoreComment::TFault::UnknownKind:
      return TFindingId::IgnoreUnknownKind;
    case TIgnoreComment::TFault::NotIgnore:
    case TIgnoreComment::TFault::None:
      break;
  }
  return TFindingId::NotAnIgnoreComment;
}

// Checks one file: the state of one run over its bytes.
class TLintPass {
 public:
  // unseen: the key table of the reference, no name given yet.
  TLintPass(const TItems& unseen, const TLookAlikeNames& lookAlikeNames,
            const TReferenceTexts* texts, const TReferenceTexts* textsWas,
            TNarrowCoverage& coverage, const TBudgetsByItem* budgets, std::string_view projectFile,
            std::size_t heldLineLimit, TBaselineRun* baseline, TLintSink& sink)
      : Baseline(baseline),
        Texts(texts),
        TextsWas(textsWas),
        Budgets(budgets),
        ProjectFile(projectFile),
        Coverage(coverage),
        Sink(sink),
        WantsLines(sink.WantsLines()),
        SinkTakesFindings(sink.WantsFindings()),
        WantsFindings(SinkTakesFindings || baseline != nullptr),
        NeedsShown(WantsFindings || WantsLines),
        Items(unseen),
        LookAlikes(lookAlikeNames),
        Hints(coverage),
        Reader(heldLineLimit),
        WantsPlaces(sink.WantsPlaces()) {
    Summary.KeysTotal = Items.ItemCount();
  }

  // The file's next bytes. A carriage return that ends the bytes is held
  // back until the byte after it comes: whether a line feed follows it is
  // part of where its line ends.
  void Feed(const char* bytes, std::size_t count);
  TLintSummary Finish();

 private:
  void FeedBlock(const char* bytes, std::size_t count, std::int64_t offset);
  void FeedLines(const char* bytes, const char* end);
  std::int64_t OffsetOf(const char* at) const { return BlockOffset + (at - BlockStart); }
  bool LineFeedAt(const char* at) const { return at < PeekEnd && *at == '\n'; }
  void FeedUpToLineEnd(const char*& bytes, const char* end);
  // Where the line that ends at the carriage return at crOffset lies, and
  // where its key and text do: asked only by a report that wants places.
  void Place(const TLineVerdict& verdict);
  void TellLineRead(const TLineVerdict& verdict);
  // A line the reader ended.
  void CheckReadLine();
  // The line in Line: asciiPrefix and showsAsItself are known of a held line
  // only.
  void CheckLine(std::size_t asciiPrefix, bool showsAsItself);
  TLineVerdict Sort(std::size_t asciiPrefix, bool showsAsItself);
  // A line not held, or held with room for a key too long to hold: by its
  // key as read from its parts.
  TLineVerdict SortByParts();
  void Show(const TLineVerdict& verdict, bool showsAsItself);
  // What follows from where a line was sorted.
  void CountVerdict(const TLineVerdict& verdict);
  // A conformed line's text against its key's width budget, if it has one.
  void MeasureText(const TLineVerdict& verdict, std::size_t asciiPrefix);
  void TooWide(std::int64_t lineNumber, std::string_view key);
  // The line's units after its first "=", and its key as shown.
  void ForEachUnitOfText(const std::function<void(std::u16string_view)>& take);
  void ForEachPartOfKey(const TPartSink& take);
  void CompareText(std::int64_t lineNumber, std::string_view key);
  void CheckStale(std::int64_t lineNumber, std::string_view key);
  void CheckConsistent(std::int64_t lineNumber, std::string_view key);
  // A line that gives no key: a comment, perhaps one that kestrine-lint
  // reads; a blank line; or a line that the ignore comments above it wait
  // for in vain.
  void ReadRemark(std::int64_t lineNumber);
  bool IsRemark() const;
  void WaitForKeyLine(std::int64_t lineNumber, const TIgnoreComment& comment);
  // The waiting ignore comments done with: each that silenced nothing is a
  // finding of the row id.
  void CloseIgnoreComments(TFindingId id);
  void TellUnusedIgnoreComment(TFindingId id, const TWaitingIgnoreComment& comment);
  // The findings are made: a report lists them, a baseline sees them, or an
  // ignore comment waits to silence them.
  bool FindingsWanted() const { return WantsFindings || Ignores.Any(); }
  // The finding's key, texts and places, for a finding on the line's text.
  TFindingView TextFinding(TFindingId id, std::int64_t lineNumber, std::string_view key,
                           const TReferenceText& reference);
  void ReadUnfinishedLine();
  // Every finding goes out through here: a baseline may accept it.
  // The baseline marks it as it goes.
  void Emit(TFindingView& finding);
  void EmitMissing();
  void EmitUnmatchedEntries();
  // For a duplicate, itemIndex is the entry of its name.
  void KeyFinding(TFindingId id, std::int64_t lineNumber, std::string_view key,
                  std::int64_t itemIndex);
  // The key in UTF-8: the key's own bytes when they are ASCII, else Converted.
  std::string_view Utf8Key(std::string_view key);
  // A name's, made once: a key given again is given by the thousand.
  std::string_view Utf8Name(std::int64_t itemIndex, std::string_view name);

  TBaselineRun* Baseline;
  const TReferenceTexts* Texts;
  const TReferenceTexts* TextsWas;
  const TBudgetsByItem* Budgets;
  std::string_view ProjectFile;
  TNarrowCoverage& Coverage;
  TLintSink& Sink;
  const bool WantsLines;
  const bool SinkTakesFindings;
  // Notes are findings: a report that takes none is spared them, unless a
  // baseline must see them.
  const bool WantsFindings;
  // With a baseline: the hash of the line being read, while it is read.
  bool InLine = false;
  // The hash of the line being read, once a finding has needed it.
  std::optional<std::uint32_t> LineHash;
  // Whether a line showing as itself matters: to the notes or to the lines.
  const bool NeedsShown;

  TItems Items;
  TLookAlikeKeys LookAlikes;
  TRawLineHints Hints;
  TLineReader Reader;
  // The line being taken; between lines, the bytes so far of a line that has
  // outgrown memory (the reader keeps those that came after them).
  TLine& Line() { return Reader.Current(); }
  const TLine& Line() const { return Reader.Current(); }
  // The key SortByParts read, and its "=": what its verdict's key points
  // into. Empty when the key is too long to hold.
  TNarrowText LongLineKey;
  bool KeyHeld = true;
  TLintSummary Summary;
  std::int64_t LineIndex = 0;
  const TFindingSink OnNote = [this](const TFindingView& note) {
    TFindingView finding = note;
    Emit(finding);
  };

  // Where the bytes being fed stand in the file.
  const char* BlockStart = nullptr;
  std::int64_t BlockOffset = 0;
  // Past the bytes being fed, the byte after them where it is known.
  const char* PeekEnd = nullptr;
  std::int64_t Consumed = 0;
  bool CarriageReturnHeld = false;
  // Where the line being read starts in the file.
  std::int64_t LineStart = 0;

  // With places: the line's first bytes as they stand in the file, dropped
  // bytes and all, when it is not read whole from one block.
  const bool WantsPlaces;
  std::string LineHead;
  std::string_view LineBytes;  // the line's bytes, or its head
  bool LineBytesWhole = false;
  std::size_t RawAsciiPrefix = 0;
  std::int64_t CarriageReturnOffset = 0;
  bool LineFeedAfter = false;
  std::optional<TByteSpan> KeyBytes, TextBytes;

  // The line's width and budget, when it is a conformed line with one.
  std::optional<TTextWidth> LineWidth;
  const TWidthBudget* LineBudgetRow = nullptr;

  // Used again for every line.
  TNarrowText Narrow;
  std::string ShownLine, Converted, EditBytes;
  std::vector<std::optional<std::string>> Utf8Names;  // by entry
  TFindingView KeyView;
  TQuotedText LongKey, QuotedText, QuotedReference, QuotedWas, QuotedFirst;
  std::u16string TextUnits;

  // Each reference text the file translated, by what it says: the first line
  // that translated it, and its words.
  struct TFirstTranslation {
    std::int64_t Line = 0;
    std::u16string Text;
  };
  std::unordered_map<std::u16string, TFirstTranslation> Translations;

  TWaitingIgnoreComments Ignores;
  std::string IgnoreBytes;
};

void TLintPass::Feed(const char* bytes, std::size_t count) {
  const std::int64_t offset = Consumed;
  Consumed += static_cast<std::int64_t>(count);
  std::int64_t at = offset;
  // The held carriage return goes with the byte after it, which is held in
  // its turn when it is one too.
  while (CarriageReturnHeld && count > 0) {
    CarriageReturnHeld = false;
    const char joined[2] = {'\r', bytes[0]};
    FeedBlock(joined, 2, at - 1);
    ++bytes;
    --count;
    ++at;
  }
  FeedBlock(bytes, count, at);
}

void TLintPass::FeedBlock(const char* bytes, std::size_t count, std::int64_t offset) {
  if (count == 0) return;
  BlockStart = bytes;
  BlockOffset = offset;
  PeekEnd = bytes + count;
  if (bytes[count - 1] == '\r') {
    --count;
    CarriageReturnHeld = true;
  }
  FeedLines(bytes, bytes + count);
}

// Hot: with CheckLine, the loop of every line; kept together, away from the
// rare work of lines too long to hold.
[[gnu::hot]] void TLintPass::FeedLines(const char* bytes, const char* end) {
  TWholeLine line;
  while (bytes != end) {
    if (Reader.Unfinished().empty() && Line().Empty() && FindWholeLine(bytes, end, line)) {
      const bool ascii = line.AsciiPrefix == line.Raw.size();
      const bool showsAsItself =
          ascii || (NeedsShown && Coverage.ShowsAll(line.Raw.substr(line.AsciiPrefix)));
      if (FindingsWanted() && !(showsAsItself && Hints.SkipQuietBytes(line.Bytes))) {
        Hints.Feed(line.Bytes);
      }
      Line().Hold(line.Raw);
      const char* const carriageReturn = line.Bytes.data() + line.Bytes.size();
      if (WantsPlaces) {
        CarriageReturnOffset = OffsetOf(carriageReturn);
        LineFeedAfter = LineFeedAt(carriageReturn + 1);
        LineBytes = line.Bytes;
        LineBytesWhole = true;
        // No byte of it is dropped but a line feed at its start.
        RawAsciiPrefix = line.AsciiPrefix;
      }
      CheckLine(line.AsciiPrefix, showsAsItself);
      bytes = carriageReturn + 1;
      LineStart = OffsetOf(bytes);
    } else {
      FeedUpToLineEnd(bytes, end);
    }
  }
}

// Bytes up to the next carriage return, taken by the reader and, for the
// notes, byte by byte, so that the notes on a line follow its own findings.
void TLintPass::FeedUpToLineEnd(const char*& bytes, const char* end) {
  const auto count = static_cast<std::size_t>(end - bytes);
  const auto* lineEnd = static_cast<const char*>(std::memchr(bytes, '\r', count));
  const std::size_t before = lineEnd ? static_cast<std::size_t>(lineEnd - bytes) : count;
  if (FindingsWanted()) Hints.Feed(std::string_view(bytes, before));
  const std::size_t taken = lineEnd ? before + 1 : count;
  if (WantsPlaces) {
    if (LineHead.size() <= kKeyHeldLength) {
      LineHead.append(bytes, std::min(before, kKeyHeldLength + 1 - LineHead.size()));
    }
    if (lineEnd) {
      CarriageReturnOffset = OffsetOf(lineEnd);
      LineFeedAfter = LineFeedAt(lineEnd + 1);
      LineBytes = LineHead;
      LineBytesWhole = LineHead.size() <= kKeyHeldLength;
      RawAsciiPrefix = 0;
    }
  }
  Reader.Feed(bytes, taken, [this](TLine&) { CheckReadLine(); });
  bytes += taken;
  if (lineEnd) {
    LineStart = OffsetOf(bytes);
    LineHead.clear();
  }
}

void TLintPass::CheckReadLine() {
  if (!Line().Held()) return CheckLine(0, false);
  const std::string_view raw = Line().Start();
  const std::size_t asciiPrefix = AsciiPrefixLength(raw);
  CheckLine(asciiPrefix, NeedsShown && Coverage.ShowsAll(raw.substr(asciiPrefix)));
}

// showsAsItself: the line is known to come back from narrow text as its own
// bytes (asked only where the notes or the lines need to know).
[[gnu::hot]] void TLintPass::CheckLine(std::size_t asciiPrefix, bool showsAsItself) {
  LineHash.reset();
  const TLineVerdict verdict = Sort(asciiPrefix, showsAsItself);
  LineWidth.reset();
  if (Budgets && verdict.Kind == TLineVerdict::Conformed) MeasureText(verdict, asciiPrefix);
  if (WantsLines) Show(verdict, showsAsItself);
  if (WantsPlaces) TellLineRead(verdict);
  CountVerdict(verdict);
  KeyHeld = true;
  Line().Clear();
}

// Inlined: it is the hot end of every line.
[[gnu::always_inline]] inline void TLintPass::CountVerdict(const TLineVerdict& verdict) {
  InLine = true;
  const std::int64_t lineNumber = LineIndex + 1;
  // The notes on the line's bytes are there when they were fed.
  const bool commentsWait = Ignores.Any();
  const bool notesWanted = WantsFindings || commentsWait;
  const bool givesKey = verdict.Kind != TLineVerdict::NoKey;
  if (commentsWait && givesKey) Ignores.KeyLineRead();
  switch (verdict.Kind) {
    case TLineVerdict::NoKey:
      ReadRemark(lineNumber);
      break;
    case TLineVerdict::Conformed:
      ++Summary.Conformed;
      if (LineWidth && LineWidth->Cells > LineWidth->Budget) TooWide(lineNumber, verdict.Key);
      if (!Texts) break;
      CompareText(lineNumber, verdict.Key);
      if (TextsWas) CheckStale(lineNumber, verdict.Key);
      CheckConsistent(lineNumber, verdict.Key);
      break;
    case TLineVerdict::Ignored:
      Summary.Add(TFindingKind::Ignored);
      if (!FindingsWanted()) break;
      KeyFinding(TFindingId::UnknownKey, lineNumber, verdict.Key, 0);
      // Once every name is given, none is left for an unknown key to resemble.
      if (WantsFindings && Summary.Conformed < Summary.KeysTotal) {
        LookAlikes.Consider(lineNumber, DecodedKey(Line().Start()), Items, KeyBytes);
      }
      break;
    case TLineVerdict::Duplicate:
      Summary.Add(TFindingKind::Duplicate);
      if (!FindingsWanted()) break;
      KeyFinding(TFindingId::RepeatedKey, lineNumber, verdict.Key, verdict.ItemIndex);
      break;
  }
  if (notesWanted) Hints.EndLine(lineNumber, OnNote);
  if (commentsWait && givesKey) CloseIgnoreComments(TFindingId::IgnoreUnused);
  InLine = false;
  ++LineIndex;
}

// A line of plain ASCII is as many cells as it has bytes; another is counted
// from its units, as narrow text converts them.
void TLintPass::MeasureText(const TLineVerdict& verdict, std::size_t asciiPrefix) {
  const TItemBudget& budget = Budgets->Items[static_cast<std::size_t>(verdict.ItemIndex)];
  if (budget.Row == nullptr) return;
  LineBudgetRow = budget.Row;
  TCellCount cells(Coverage);
  if (Line().Held()) {
    const std::string_view raw = Line().Start();
    if (asciiPrefix == raw.size()) {
      LineWidth =
          TTextWidth{static_cast<std::int64_t>(raw.size() - verdict.Key.size() - 1), budget.Cells};
      return;
    }
    DecodeLineInto(raw, TextUnits);
    const std::u16string_view units = TextUnits;
    cells.Add(units.substr(std::min(units.find(u'='), units.size() - 1) + 1));
  } else {
    ForEachUnitOfText([&cells](std::u16string_view units) { cells.Add(units); });
  }
  LineWidth = TTextWidth{cells.Cells(), budget.Cells};
}

void TLintPass::TooWide(std::int64_t lineNumber, std::string_view key) {
  Summary.Add(TFindingKind::Width);
  if (!FindingsWanted()) return;
  const TWidthBudget& row = *LineBudgetRow;
  TFindingView finding(row.Cells ? TFindingId::TextTooWide : TFindingId::TextWiderThanReference,
                       lineNumber);
  finding.Args.Key = TQuoted{Utf8Key(key)};
  finding.Args.Width = LineWidth;
  finding.Args.Pattern = row.Pattern;
  finding.Args.ProjectFile = ProjectFile;
  finding.Args.BudgetLine = row.Line;
  if (WantsPlaces) {
    finding.KeyBytes = KeyBytes;
    finding.TextBytes = TextBytes;
    const std::int64_t from = TextBytes ? TextBytes->From - LineStart : -1;
    if (LineBytesWhole && from >= 0 && from <= static_cast<std::int64_t>(LineBytes.size())) {
      const auto over = FirstByteOverBudget(LineBytes.substr(static_cast<std::size_t>(from)),
                                            LineWidth->Budget, Coverage);
      if (over) {
        finding.OverBytes =
            TByteSpan{TextBytes->From + static_cast<std::int64_t>(*over), TextBytes->To};
      }
    }
  }
  Emit(finding);
}

// Sorts a held line by its bytes, or when its narrow text is shown anyway, by
// that; a long line as SortLine sorts the whole of its narrow text, by its key
// as ReadKeyOf reads it. A held line that could give a key too long to hold
// is read the same way.
[[gnu::always_inline]] inline TLineVerdict TLintPass::Sort(std::size_t asciiPrefix,
                                                           bool showsAsItself) {
  if (Line().Held() && Line().Start().size() <= kKeyHeldLength) {
    if (!WantsLines || showsAsItself) {
      return SortRawLine(Items, LineIndex, Line().Start(), asciiPrefix, showsAsItself, Narrow);
    }
    Narrow = NarrowLineFromRaw(Line().Start());
    return SortLine(Items, LineIndex, Narrow);
  }
  return SortByParts();
}

[[gnu::cold]] TLineVerdict TLintPass::SortByParts() {
  if (Line().Held() && WantsLines) Narrow = NarrowLineFromRaw(Line().Start());
  std::optional<TNarrowText> key = ReadKeyOf(Line());
  if (!key) return {};
  // A key too long to hold is a name only where the key list's is as long.
  if (key->size() > kKeyHeldLength && Items.Find(*key) < 0) {
    LongLineKey.clear();
    KeyHeld = false;
    return {TLineVerdict::Ignored, LongLineKey, -1};
  }
  LongLineKey = std::move(*key);
  LongLineKey += '=';
  return SortLine(Items, LineIndex, LongLineKey);
}

// Every line to a report that shows them, as the window shows it.
void TLintPass::Show(const TLineVerdict& verdict, bool showsAsItself) {
  if (Line().Held()) {
    if (showsAsItself) return Sink.OnLine(LineIndex, Line().Start(), verdict, Items);
    ShownLine = Utf8FromNarrow(Narrow);
    return Sink.OnLine(LineIndex, ShownLine, verdict, Items);
  }
  const TLongText shown = [this](const TPartSink& take) {
    Line().ForEachUnitPart(
        [&](std::u16string_view units) { take(Utf8FromNarrow(NarrowFromUnits(units))); });
  };
  Sink.OnLine(LineIndex, shown, verdict, Items);
}

void TLintPass::ForEachUnitOfText(const std::function<void(std::u16string_view)>& take) {
  bool inText = false;
  Line().ForEachUnitPart([&](std::u16string_view part) {
    if (!inText) {
      const std::size_t equals = part.find(u'=');
      if (equals == std::u16string_view::npos) return;
      inText = true;
      part.remove_prefix(equals + 1);
    }
    if (!part.empty()) take(part);
  });
}

void TLintPass::ForEachPartOfKey(const TPartSink& take) {
  bool ended = false;
  Line().ForEachUnitPart([&](std::u16string_view part) {
    if (ended) return;
    const std::size_t equals = part.find(u'=');
    ended = equals != std::u16string_view::npos;
    take(Utf8FromNarrow(NarrowFromUnits(part.substr(0, ended ? equals : part.size()))));
  });
}

// Where the line lies in the file, and its key and text.
void TLintPass::Place(const TLineVerdict& verdict) {
  KeyBytes.reset();
  TextBytes.reset();
  if (verdict.Kind == TLineVerdict::NoKey) return;
  // The line feed of a CR LF before it is no part of the key.
  std::string_view bytes = LineBytes;
  std::int64_t start = LineStart;
  if (!bytes.empty() && bytes.front() == '\n') {
    bytes.remove_prefix(1);
    ++start;
  }
  // A key of ASCII bytes, none dropped, ends where it ends in the bytes.
  const std::size_t keyLength = verdict.Key.size();
  const bool asciiKey = KeyHeld && keyLength < RawAsciiPrefix && bytes[keyLength] == '=';
  const auto place = asciiKey ? std::optional<TKeyPlace>({keyLength, keyLength + 1})
                              : KeyPlaceIn(bytes, LineBytesWhole);
  if (!place) {
    KeyBytes = TByteSpan{start, -1};
    return;
  }
  KeyBytes = TByteSpan{start, start + static_cast<std::int64_t>(place->KeyEnd)};
  TextBytes = TByteSpan{start + static_cast<std::int64_t>(place->TextStart), CarriageReturnOffset};
}

void TLintPass::TellLineRead(const TLineVerdict& verdict) {
  Place(verdict);
  TLineRead line;
  line.Number = LineIndex + 1;
  line.Bytes = {LineStart, CarriageReturnOffset};
  line.LineFeedAfter = LineFeedAfter;
  line.Verdict = verdict.Kind;
  line.CommentOrBlank = verdict.Kind == TLineVerdict::NoKey && IsRemark();
  if (verdict.Kind != TLineVerdict::NoKey && KeyHeld) {
    line.Key = TQuoted{Utf8Key(verdict.Key)};
  } else if (verdict.Kind != TLineVerdict::NoKey) {
    LongKey.Clear();
    ForEachPartOfKey([this](std::string_view part) { LongKey.Add(part); });
    line.Key = LongKey.Quoted();
  }
  line.KeyBytes = KeyBytes;
  line.TextBytes = TextBytes;
  line.Width = LineWidth;
  if (verdict.Kind == TLineVerdict::Duplicate)
    line.FirstLine = Items[verdict.ItemIndex].LineIndex + 1;
  Sink.OnLineRead(line);
}

std::string_view TLintPass::Utf8Name(std::int64_t itemIndex, std::string_view name) {
  if (Utf8Names.empty()) Utf8Names.resize(Items.Entries().size());
  std::optional<std::string>& kept = Utf8Names[static_cast<std::size_t>(itemIndex)];
  if (!kept) kept = std::string(Utf8Key(name));
  return *kept;
}

std::string_view TLintPass::Utf8Key(std::string_view key) {
  if (IsAscii(key)) return key;
  Converted = Utf8FromNarrow(key);
  return Converted;
}

TFindingView TLintPass::TextFinding(TFindingId id, std::int64_t lineNumber, std::string_view key,
                                    const TReferenceText& reference) {
  TFindingView finding(id, lineNumber);
  finding.Args.Key = TQuoted{Utf8Key(key)};
  QuotedText.Clear();
  ForEachUnitOfText([this](std::u16string_view units) { QuotedText.AddUnits(units); });
  finding.Args.Text = QuotedText.Quoted();
  QuotedReference.Clear();
  reference.ForEachPart([this](std::u16string_view units) { QuotedReference.AddUnits(units); });
  finding.Args.Reference = QuotedReference.Quoted();
  finding.KeyBytes = KeyBytes;
  finding.TextBytes = TextBytes;
  return finding;
}

void TLintPass::CompareText(std::int64_t lineNumber, std::string_view key) {
  const TReferenceText* reference = Texts->Find(key);
  if (!reference) return;
  const TUnitText text = [this](const std::function<void(std::u16string_view)>& take) {
    ForEachUnitOfText(take);
  };
  const auto fault = CompareWithReference(text, *reference);
  if (!fault) return;
  Summary.Add(FindingRow(fault->Id).Kind);
  if (!FindingsWanted()) return;
  TFindingView finding = TextFinding(fault->Id, lineNumber, key, *reference);
  finding.Args.Detail = fault->Detail.Quoted();
  finding.Args.ReferenceDetail = fault->ReferenceDetail.Quoted();
  // The text mended at its edges, where its bytes in the file are the bytes
  // it was read from.
  if (finding.Row().Fix == TFixKind::MendText && WantsPlaces && TextBytes && Line().Held() &&
      reference->Held()) {
    const std::string_view raw = Line().Start();
    const std::size_t equals = KeyOfLine(raw) ? KeyOfLine(raw)->size() : raw.size();
    const std::string_view text = equals < raw.size() ? raw.substr(equals + 1) : std::string_view();
    if (static_cast<std::int64_t>(text.size()) == TextBytes->To - TextBytes->From) {
      EditBytes = WithEdgesOf(text, *reference->Held());
      finding.Edit = TFindingEdit{*TextBytes, EditBytes};
    }
  }
  Emit(finding);
}

// A conformed key whose reference text changed since the translation was
// last brought up to date; a key the old reference lacked is not stale.
void TLintPass::CheckStale(std::int64_t lineNumber, std::string_view key) {
  const TReferenceText* now = Texts->Find(key);
  const TReferenceText* was = TextsWas->Find(key);
  if (!now || !was || SameText(*now, *was)) return;
  Summary.Add(TFindingKind::Stale);
  if (!FindingsWanted()) return;
  TFindingView finding = TextFinding(TFindingId::ReferenceChanged, lineNumber, key, *now);
  QuotedWas.Clear();
  was->ForEachPart([this](std::u16string_view units) { QuotedWas.AddUnits(units); });
  finding.Args.Was = QuotedWas.Quoted();
  Emit(finding);
}

// A reference text that an earlier line translated in other words, blanks
// at the edges aside. Texts too long to hold are left out: a translation is
// a line, not a file.
void TLintPass::CheckConsistent(std::int64_t lineNumber, std::string_view key) {
  const TReferenceText* reference = Texts->Find(key);
  const std::u16string* referenceUnits = reference ? reference->Held() : nullptr;
  if (!referenceUnits || !Line().Held()) return;
  const std::u16string_view said = WithoutEdgeBlanks(*referenceUnits);
  if (said.empty()) return;
  TextUnits.clear();
  ForEachUnitOfText([this](std::u16string_view units) { TextUnits.append(units); });
  const std::u16string_view translation = WithoutEdgeBlanks(TextUnits);
  if (translation.empty()) return;
  const auto [first, isFirst] = Translations.try_emplace(
      std::u16string(said), TFirstTranslation{lineNumber, std::u16string(translation)});
  if (isFirst || first->second.Text == translation) return;
  Summary.Add(TFindingKind::Inconsistent);
  if (!FindingsWanted()) return;
  TFindingView finding =
      TextFinding(TFindingId::InconsistentTranslation, lineNumber, key, *reference);
  finding.Args.FirstLine = first->second.Line;
  QuotedFirst.Clear();
  QuotedFirst.AddUnits(first->second.Text);
  finding.Args.Detail = QuotedFirst.Quoted();
  Emit(finding);
}

bool TLintPass::IsRemark() const {
  const std::string_view start = Line().Start();
  return IsCommentLine(start) || (Line().Held() && IsBlankLine(start));
}

void TLintPass::ReadRemark(std::int64_t lineNumber) {
  const std::string_view start = Line().Start();
  if (!IsCommentLine(start)) {
    if (Ignores.Any() && !IsRemark()) CloseIgnoreComments(TFindingId::IgnoreAboveNoKeyLine);
    return;
  }
  // A comment too long to hold is a comment, and no more.
  if (!Line().Held()) return;
  const std::optional<TIgnoreComment> comment = ReadIgnoreComment(start);
  if (!comment) return;
  ++Summary.IgnoreComments;
  if (comment->Fault == TIgnoreComment::TFault::None) return WaitForKeyLine(lineNumber, *comment);
  Summary.Add(TFindingKind::UnusedIgnore);
  if (!FindingsWanted()) return;
  TFindingView finding(FaultRowOf(comment->Fault), lineNumber);
  QuotedText.Clear();
  QuotedText.AddUnits(DecodeLine(comment->Clause));
  finding.Args.Detail = QuotedText.Quoted();
  QuotedReference.Clear();
  QuotedReference.AddUnits(DecodeLine(comment->UnknownName));
  finding.Args.Name = QuotedReference.Quoted().Text;
  Emit(finding);
}

void TLintPass::WaitForKeyLine(std::int64_t lineNumber, const TIgnoreComment& comment) {
  TWaitingIgnoreComment& waiting = Ignores.Add([this](const TWaitingIgnoreComment& first) {
    TellUnusedIgnoreComment(TFindingId::IgnoreAmongTooMany, first);
  });
  waiting.Line = lineNumber;
  waiting.Kinds = comment.Kinds;
  waiting.Clause.AddUnits(DecodeLine(comment.Clause));
  waiting.Reason.AddUnits(DecodeLine(comment.Reason));
  if (WantsPlaces) {
    // The line and its line end, past the line feed of the CR LF before it.
    const std::int64_t from = LineStart + (!LineBytes.empty() && LineBytes.front() == '\n' ? 1 : 0);
    waiting.Bytes = TByteSpan{from, CarriageReturnOffset + 1 + (LineFeedAfter ? 1 : 0)};
  }
  if (Baseline) waiting.LineHash = Line().HashOfBytes();
}

void TLintPass::CloseIgnoreComments(TFindingId id) {
  Ignores.Close(
      [this, id](const TWaitingIgnoreComment& comment) { TellUnusedIgnoreComment(id, comment); });
}

void TLintPass::TellUnusedIgnoreComment(TFindingId id, const TWaitingIgnoreComment& comment) {
  Summary.Add(TFindingKind::UnusedIgnore);
  if (!FindingsWanted()) return;
  TFindingView finding(id, comment.Line);
  finding.Args.Detail = comment.Clause.Quoted();
  finding.Args.Count = static_cast<std::int64_t>(kMostWaitingIgnoreComments);
  finding.LineHash = comment.LineHash;
  if (comment.Bytes) finding.Edit = TFindingEdit{*comment.Bytes, {}};
  Emit(finding);
}

// A key finding. A key too long to hold (never a name's) is quoted by its
// start.
[[gnu::always_inline]] inline void TLintPass::KeyFinding(TFindingId id, std::int64_t lineNumber,
                                                         std::string_view key,
                                                         std::int64_t itemIndex) {
  // One view for every key finding: a key finding sets no other argument,
  // and a view is large to make afresh for each of millions.
  TFindingView& finding = KeyView;
  finding.Id = id;
  finding.Kind = FindingRow(id).Kind;
  finding.Line = lineNumber;
  finding.Args.FirstLine = 0;
  finding.Edit.reset();
  finding.LineHash.reset();
  finding.Accepted = false;
  finding.Suppressed = false;
  finding.SuppressedBecause = {};
  finding.IgnoreEdit.reset();
  if (id == TFindingId::RepeatedKey) {
    finding.Args.Key = TQuoted{Utf8Name(itemIndex, key)};
  } else if (KeyHeld) {
    finding.Args.Key = TQuoted{Utf8Key(key)};
  } else {
    LongKey.Clear();
    ForEachPartOfKey([this](std::string_view part) { LongKey.Add(part); });
    finding.Args.Key = LongKey.Quoted();
  }
  if (id == TFindingId::RepeatedKey) finding.Args.FirstLine = Items[itemIndex].LineIndex + 1;
  if (WantsPlaces) {
    finding.KeyBytes = KeyBytes;
    finding.TextBytes = TextBytes;
    if (id == TFindingId::RepeatedKey) {
      // The line and its line end: its carriage return and a line feed after it.
      const std::int64_t from = KeyBytes ? KeyBytes->From : LineStart;
      finding.Edit = TFindingEdit{{from, CarriageReturnOffset + 1 + (LineFeedAfter ? 1 : 0)}, {}};
    }
  }
  Emit(finding);
}

// What the file's unfinished last line would give once a carriage return ends
// it. A template appended to the file ends it first; the key that line then
// gives must not be offered again.
void TLintPass::ReadUnfinishedLine() {
  if (Reader.Unfinished().empty() && Line().Empty()) return;
  // A key that can be a name lies well within a long line's start.
  const TNarrowText line =
      NarrowLineFromRaw(Line().Empty() ? std::string_view(Reader.Unfinished()) : Line().Start());
  const auto key = KeyOfLine(line);
  if (!key) return;
  const std::int64_t index = Items.Find(*key);
  Summary.UnfinishedLineGivesKey = true;
  Summary.UnfinishedLineItem = index;
  if (index >= 0 && !Items[index].Found) Summary.UnfinishedLineGives = index;
}

void TLintPass::Emit(TFindingView& finding) {
  const bool onLineRead = InLine && finding.Line == LineIndex + 1;
  if (onLineRead && Ignores.AboutLine()) {
    if (const TWaitingIgnoreComment* comment = Ignores.Silencing(finding.Kind)) {
      finding.Suppressed = true;
      finding.SuppressedBecause = comment->Reason.Quoted();
      ++Summary.SuppressedOf[KindIndex(finding.Kind)];
      ++Summary.Suppressed;
    }
  }
  // What an ignore comment silenced, no baseline needs to accept.
  if (Baseline && !finding.Suppressed) {
    if (onLineRead) {
      if (!LineHash) LineHash = Line().HashOfBytes();
      finding.LineHash = LineHash;
    }
    // A long key is summed up whole as its parts come, never held whole.
    TKeySummary key;
    if (finding.Args.Key && finding.Args.Key->Cut) {
      ForEachPartOfKey([&key](std::string_view part) { key.Add(part); });
    } else if (finding.Args.Key) {
      key.Add(finding.Args.Key->Text);
    }
    if (Baseline->Accepts(finding.Kind, key.Key(), finding.LineHash)) {
      finding.Accepted = true;
      ++Summary.AcceptedOf[KindIndex(finding.Kind)];
      ++Summary.Accepted;
    }
  }
  // KeyBytes: the line being read gives a key, which a comment above it is
  // about.
  if (WantsPlaces && onLineRead && KeyBytes && !finding.Suppressed) {
    IgnoreBytes.clear();
    AppendIgnoreComment(IgnoreBytes, finding.Kind, LineFeedAfter ? "\r\n" : "\r");
    finding.IgnoreEdit = TFindingEdit{{KeyBytes->From, KeyBytes->From}, IgnoreBytes};
  }
  if (SinkTakesFindings) Sink.OnFinding(finding);
}

// The names no line gives, each with the line --format=template writes for
// it, and the note of an unknown key that resembles it.
void TLintPass::EmitMissing() {
  const std::int64_t unfinishedLineGives = Summary.UnfinishedLineGives;
  bool first = true;
  for (std::int64_t i = 0; i < Items.ItemCount(); ++i) {
    const TItem& item = Items[i];
    if (item.Found) continue;
    Summary.Add(TFindingKind::Missing);
    if (!WantsFindings) continue;
    TFindingView missing(TFindingId::MissingKey, std::nullopt);
    missing.Args.Key = TQuoted{Utf8Key(item.Name)};
    if (WantsPlaces) {
      EditBytes.clear();
      // The file's last line is ended first, when bytes follow its last
      // carriage return; the name it then gives is not added again.
      if (first && Summary.UnreadBytes > 0) EditBytes += "\r\n";
      const std::size_t lineEndFirst = EditBytes.size();
      if (i != unfinishedLineGives) {
        AppendMissingKeyLine(EditBytes, item.Name, Texts ? Texts->Find(item.Name) : nullptr);
      }
      if (!EditBytes.empty()) {
        missing.Edit = TFindingEdit{{Consumed, Consumed}, EditBytes, lineEndFirst};
      }
    }
    first = false;
    Emit(missing);
    if (auto note = LookAlikes.NoteFor(i)) {
      if (WantsPlaces && note->KeyBytes && note->KeyBytes->To >= 0) {
        note->Edit = TFindingEdit{*note->KeyBytes, note->Args.Name};
      }
      Emit(*note);
    }
  }
}

// The file's entries that no finding matched, once each, so that the
// baseline can be pruned.
void TLintPass::EmitUnmatchedEntries() {
  for (const TBaselineEntry& entry : Baseline->Unmatched()) {
    TFindingView note(TFindingId::NoLongerFound, std::nullopt);
    note.Args.Name = KindRow(entry.Kind).Name;
    // Of a long key, only its start is known.
    note.Args.EntryKey = TQuoted{entry.Key.Text, entry.Key.WholeHash.has_value()};
    note.Args.BaselineLine = entry.SourceLine;
    note.Absent = true;
    Sink.OnFinding(note);
  }
}

TLintSummary TLintPass::Finish() {
  if (CarriageReturnHeld) {
    CarriageReturnHeld = false;
    const char carriageReturn = '\r';
    BlockStart = &carriageReturn;
    BlockOffset = Consumed - 1;
    PeekEnd = BlockStart + 1;
    FeedLines(BlockStart, BlockStart + 1);
  }
  Summary.Lines = LineIndex;
  Summary.Bytes = Consumed;
  const std::int64_t unread =
      Line().Length() + static_cast<std::int64_t>(Reader.Unfinished().size());
  Summary.UnreadBytes = unread;
  ReadUnfinishedLine();
  // Bytes after the last carriage return are no line: no key line follows.
  if (Ignores.Any()) CloseIgnoreComments(TFindingId::IgnoreAboveNoKeyLine);
  if (WantsFindings) Hints.Finish(LineIndex, static_cast<std::size_t>(unread), OnNote);
  EmitMissing();
  if (Baseline && SinkTakesFindings) EmitUnmatchedEntries();
  Sink.OnEnd(Items, Summary);
  return Summary;
}

}  // namespace

TLinter::TLinter(const TReferenceList& reference, const TReferenceTexts* texts,
                 const TReferenceTexts* textsWas, std::optional<TWidthBudgets> widths)
    : Texts(texts),
      TextsWas(texts ? textsWas : nullptr),
      LookAlikeNames(reference.Names),
      Widths(std::move(widths)) {
  Unseen.BuildItems(reference.Names);
  if (Widths) Budgets = BudgetsByItem(*Widths, reference.Names, Texts, Coverage);
}

TLintSummary TLinter::Check(const TLintInput& input, TLintSink& sink) {
  return Check([&](const TBlockSink& onBlock) { ReadInputBlocks(input, onBlock); }, sink);
}

TLintSummary TLinter::Check(const TBlockSource& blocks, TLintSink& sink) {
  TLintPass pass(Unseen, LookAlikeNames, Texts, TextsWas, Coverage, Budgets ? &*Budgets : nullptr,
                 Widths ? std::string_view(Widths->ProjectFile) : std::string_view(), HeldLineLimit,
                 Baseline, sink);
  blocks([&](const char* bytes, std::size_t count) { pass.Feed(bytes, count); });
  return pass.Finish();
}

}  // namespace kestrine
