#include "check/lint_check.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "ascii.h"
#include "byte_scan.h"
#include "check/baseline.h"
#include "check/finding_kinds.h"
#include "check/line.h"
#include "check/line_key_reading.h"
#include "check/line_reader.h"
#include "check/raw_line_hints.h"
#include "check/text_comparison.h"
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

// Checks one file: the state of one run over its bytes.
class TLintPass {
 public:
  // unseen: the key table of the reference, no name given yet.
  TLintPass(const TItems& unseen, const TLookAlikeNames& lookAlikeNames,
            const TReferenceTexts* texts, const TReferenceTexts* textsWas,
            TNarrowCoverage& coverage, std::size_t heldLineLimit, TBaselineRun* baseline,
            TLintSink& sink)
      : Baseline(baseline),
        Texts(texts),
        TextsWas(textsWas),
        Coverage(coverage),
        Sink(sink),
        WantsLines(sink.WantsLines()),
        SinkTakesFindings(sink.WantsFindings()),
        WantsFindings(SinkTakesFindings || baseline != nullptr),
        NeedsShown(WantsFindings || WantsLines),
        Items(unseen),
        LookAlikes(lookAlikeNames),
        Hints(coverage),
        Reader(heldLineLimit) {
    Summary.KeysTotal = Items.ItemCount();
  }

  void Feed(const char* bytes, std::size_t count);
  TLintSummary Finish();

 private:
  void TakeUpToLineEnd(const char*& bytes, const char* end);
  // A line the reader ended.
  void TakeReadLine();
  // The line in Line: asciiPrefix and showsAsItself are known of a held line
  // only.
  void TakeLine(std::size_t asciiPrefix, bool showsAsItself);
  TLineVerdict Sort(std::size_t asciiPrefix, bool showsAsItself);
  // A line not held, or held with room for a key too long to hold: by its
  // key as read from its parts.
  TLineVerdict SortByParts();
  void Show(const TLineVerdict& verdict, bool showsAsItself);
  // What follows from where a line was sorted.
  void TakeVerdict(const TLineVerdict& verdict);
  // The line's units after its first "=", and its key as shown.
  void ForEachUnitOfText(const std::function<void(std::u16string_view)>& take);
  void ForEachPartOfKey(const TPartSink& take);
  void CompareText(std::int64_t lineNumber, std::string_view key);
  void CheckStale(std::int64_t lineNumber, std::string_view key);
  std::int64_t MissingKeyOfUnfinishedLine() const;
  // Every finding goes out through here: a baseline may accept it.
  void Emit(TFindingView finding);
  // A finding whose message quotes the line and the reference's texts:
  // written whole when the line and texts are held, else handed on a part
  // at a time.
  void EmitQuoting(TFindingKind kind, std::int64_t lineNumber, std::string_view key,
                   const TLongText& message, bool textsHeld);
  void EmitUnmatchedEntries();
  // For a duplicate, itemIndex is the entry of its name.
  void KeyFinding(TFindingKind kind, std::int64_t lineNumber, std::string_view key,
                  std::int64_t itemIndex);
  struct TKeyMessage {
    std::string Key;  // UTF-8
    std::string Message;
    bool PlainText = false;
  };
  // Fills message in, keeping its buffers.
  static void BuildKeyMessage(TKeyMessage& message, std::string_view key, std::string_view after);

  TBaselineRun* Baseline;
  const TReferenceTexts* Texts;
  const TReferenceTexts* TextsWas;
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
  const TFindingSink OnNote = [this](TFinding&& finding) { Emit(finding); };

  std::vector<std::optional<TKeyMessage>> DuplicateMessages;  // by entry

  // Used again for every line.
  TNarrowText Narrow;
  std::string ShownLine, Message;
  TKeyMessage Ignored;
};

// Hot: with TakeLine, the loop of every line; kept together, away from the
// rare work of lines too long to hold.
[[gnu::hot]] void TLintPass::Feed(const char* bytes, std::size_t count) {
  const char* const end = bytes + count;
  TWholeLine line;
  while (bytes != end) {
    if (Reader.Unfinished().empty() && Line().Empty() && FindWholeLine(bytes, end, line)) {
      const bool ascii = line.AsciiPrefix == line.Raw.size();
      const bool showsAsItself =
          ascii || (NeedsShown && Coverage.ShowsAll(line.Raw.substr(line.AsciiPrefix)));
      if (WantsFindings && !(showsAsItself && Hints.TakeQuietBytes(line.Bytes))) {
        Hints.Feed(line.Bytes);
      }
      Line().Hold(line.Raw);
      TakeLine(line.AsciiPrefix, showsAsItself);
      bytes = line.Bytes.data() + line.Bytes.size() + 1;
    } else {
      TakeUpToLineEnd(bytes, end);
    }
  }
}

// Bytes up to the next carriage return, taken by the reader and, for the
// notes, byte by byte, so that the notes on a line follow its own findings.
void TLintPass::TakeUpToLineEnd(const char*& bytes, const char* end) {
  const auto count = static_cast<std::size_t>(end - bytes);
  const auto* lineEnd = static_cast<const char*>(std::memchr(bytes, '\r', count));
  const std::size_t before = lineEnd ? static_cast<std::size_t>(lineEnd - bytes) : count;
  if (WantsFindings) Hints.Feed(std::string_view(bytes, before));
  const std::size_t taken = lineEnd ? before + 1 : count;
  Reader.Feed(bytes, taken, [this](TLine&) { TakeReadLine(); });
  bytes += taken;
}

void TLintPass::TakeReadLine() {
  if (!Line().Held()) return TakeLine(0, false);
  const std::string_view raw = Line().Start();
  const std::size_t asciiPrefix = AsciiPrefixLength(raw);
  TakeLine(asciiPrefix, NeedsShown && Coverage.ShowsAll(raw.substr(asciiPrefix)));
}

// showsAsItself: the line is known to come back from narrow text as its own
// bytes (asked only where the notes or the lines need to know).
[[gnu::hot]] void TLintPass::TakeLine(std::size_t asciiPrefix, bool showsAsItself) {
  LineHash.reset();
  const TLineVerdict verdict = Sort(asciiPrefix, showsAsItself);
  if (WantsLines) Show(verdict, showsAsItself);
  TakeVerdict(verdict);
  KeyHeld = true;
  Line().Clear();
}

// Inlined: it is the hot end of every line.
[[gnu::always_inline]] inline void TLintPass::TakeVerdict(const TLineVerdict& verdict) {
  InLine = true;
  const std::int64_t lineNumber = LineIndex + 1;
  switch (verdict.Kind) {
    case TLineVerdict::NoKey:
      break;
    case TLineVerdict::Conformed:
      ++Summary.Conformed;
      if (!Texts) break;
      CompareText(lineNumber, verdict.Key);
      if (TextsWas) CheckStale(lineNumber, verdict.Key);
      break;
    case TLineVerdict::Ignored:
      Summary.Add(TFindingKind::Ignored);
      if (!WantsFindings) break;
      KeyFinding(TFindingKind::Ignored, lineNumber, verdict.Key, 0);
      // Once every name is given, none is left for an unknown key to resemble.
      if (Summary.Conformed < Summary.KeysTotal) {
        LookAlikes.Consider(lineNumber, DecodedKey(Line().Start()), Items);
      }
      break;
    case TLineVerdict::Duplicate:
      Summary.Add(TFindingKind::Duplicate);
      if (!WantsFindings) break;
      KeyFinding(TFindingKind::Duplicate, lineNumber, verdict.Key, verdict.ItemIndex);
      break;
  }
  if (WantsFindings) Hints.EndLine(lineNumber, OnNote);
  InLine = false;
  ++LineIndex;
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

void TLintPass::CompareText(std::int64_t lineNumber, std::string_view key) {
  const TReferenceText* reference = Texts->Find(key);
  if (!reference) return;
  const TUnitText text = [this](const std::function<void(std::u16string_view)>& take) {
    ForEachUnitOfText(take);
  };
  auto fault = CompareWithReference(text, *reference);
  if (!fault) return;
  Summary.Add(fault->Kind);
  const std::string keyText = Utf8FromNarrow(key);
  const std::string before = "key '" + keyText + "': ";
  const TLongText message = [&](const TPartSink& take) {
    take(before);
    fault->Message(take);
  };
  EmitQuoting(fault->Kind, lineNumber, keyText, message, reference->Held() != nullptr);
}

// A conformed key whose reference text changed since the translation was
// last brought up to date; a key the old reference lacked is not stale.
void TLintPass::CheckStale(std::int64_t lineNumber, std::string_view key) {
  const TReferenceText* now = Texts->Find(key);
  const TReferenceText* was = TextsWas->Find(key);
  if (!now || !was || SameText(*now, *was)) return;
  Summary.Add(TFindingKind::Stale);
  const std::string keyText = Utf8FromNarrow(key);
  const std::string before = "key '" + keyText + "': the reference changed from '";
  const TLongText message = [&](const TPartSink& take) {
    const auto takeUnits = [&take](std::u16string_view units) { take(Utf8FromUnits(units)); };
    take(before);
    was->ForEachPart(takeUnits);
    take("' to '");
    now->ForEachPart(takeUnits);
    take("'; the translation '");
    ForEachUnitOfText(takeUnits);
    take("' may be out of date");
  };
  EmitQuoting(TFindingKind::Stale, lineNumber, keyText, message, now->Held() && was->Held());
}

// A key finding's key and message, in UTF-8. Every duplicate of a name has
// the same message, so it is built once per name; the others are built in
// buffers used again for every line. A key too long to hold (never a name's)
// is handed on a part at a time.
[[gnu::always_inline]] inline void TLintPass::KeyFinding(TFindingKind kind, std::int64_t lineNumber,
                                                         std::string_view key,
                                                         std::int64_t itemIndex) {
  if (!KeyHeld) {
    const TLongText longKey = [this](const TPartSink& take) { ForEachPartOfKey(take); };
    const TLongText message = [&longKey](const TPartSink& take) {
      take("key '");
      longKey(take);
      take("' is not in the key list");
    };
    return Emit(TFindingView(kind, lineNumber, std::nullopt, longKey, message));
  }
  if (kind == TFindingKind::Duplicate) {
    if (DuplicateMessages.empty()) DuplicateMessages.resize(Items.Entries().size());
    std::optional<TKeyMessage>& known = DuplicateMessages[static_cast<std::size_t>(itemIndex)];
    if (!known) {
      const fmt::format_int firstLineNumber(Items[itemIndex].LineIndex + 1);
      known.emplace();
      BuildKeyMessage(*known, key, "' again, first given on line ");
      known->Message.append(firstLineNumber.data(), firstLineNumber.size());
    }
    TFindingView duplicate(kind, lineNumber, std::nullopt, known->Key, known->Message,
                           known->PlainText);
    duplicate.FirstLine = Items[itemIndex].LineIndex + 1;
    Emit(duplicate);
    return;
  }
  BuildKeyMessage(Ignored, key, "' is not in the key list");
  Emit(TFindingView(kind, lineNumber, std::nullopt, Ignored.Key, Ignored.Message,
                    Ignored.PlainText));
}

void TLintPass::BuildKeyMessage(TKeyMessage& message, std::string_view key,
                                std::string_view after) {
  if (IsAscii(key)) {
    message.Key.assign(key.data(), key.size());
  } else {
    message.Key = Utf8FromNarrow(key);
  }
  // The texts around the key have none.
  message.PlainText = FirstJsonEscape(message.Key) == message.Key.size() &&
                      FirstControl(message.Key) == message.Key.size();
  message.Message.assign("key '");
  message.Message += message.Key;
  message.Message += after;
}

// A template appended to the file ends its unfinished last line first; the key
// that line then gives must not be offered again.
std::int64_t TLintPass::MissingKeyOfUnfinishedLine() const {
  if (Reader.Unfinished().empty() && Line().Empty()) return -1;
  // A key that can be a name lies well within a long line's start.
  const TNarrowText line =
      NarrowLineFromRaw(Line().Empty() ? std::string_view(Reader.Unfinished()) : Line().Start());
  const auto key = KeyOfLine(line);
  if (!key) return -1;
  const std::int64_t index = Items.Find(*key);
  return index >= 0 && !Items[index].Found ? index : -1;
}

void TLintPass::Emit(TFindingView finding) {
  if (Baseline) {
    if (InLine && finding.Line == LineIndex + 1) {
      if (!LineHash) LineHash = Line().HashOfBytes();
      finding.LineHash = LineHash;
    }
    // A long line's key is summed up as its parts come, never held whole.
    TKeySummary key;
    ForEachKeyPart(finding, [&key](std::string_view part) { key.Add(part); });
    if (Baseline->Take(finding.Kind, key.Key(), finding.LineHash)) {
      finding.Accepted = true;
      ++Summary.AcceptedOf[KindIndex(finding.Kind)];
      ++Summary.Accepted;
    }
  }
  if (SinkTakesFindings) Sink.OnFinding(finding);
}

void TLintPass::EmitQuoting(TFindingKind kind, std::int64_t lineNumber, std::string_view key,
                            const TLongText& message, bool textsHeld) {
  TFindingView finding(kind, lineNumber, std::nullopt, key, message);
  if (Line().Held() && textsHeld) {
    Message.clear();
    message([this](std::string_view part) { Message.append(part); });
    finding.Message = Message;
  }
  Emit(finding);
}

// The file's entries that no finding matched, once each, so that the
// baseline can be pruned.
void TLintPass::EmitUnmatchedEntries() {
  for (const TBaselineEntry& entry : Baseline->Unmatched()) {
    Message = "no longer found: ";
    Message += KindRow(entry.Kind).Name;
    if (!entry.Key.Text.empty() || entry.Key.WholeHash) {
      Message += " key '";
      Message += entry.Key.Text;
      // Of a long key, only its start is known.
      if (entry.Key.WholeHash) Message += "...";
      Message += "'";
    }
    Message += " (the baseline's line " + std::to_string(entry.SourceLine) + ")";
    TFindingView note(TFindingKind::Note, std::nullopt, std::nullopt, std::nullopt, Message);
    note.Absent = true;
    Sink.OnFinding(note);
  }
}

TLintSummary TLintPass::Finish() {
  Summary.Lines = LineIndex;
  const std::int64_t unread =
      Line().Length() + static_cast<std::int64_t>(Reader.Unfinished().size());
  Summary.UnreadBytes = unread;
  Summary.UnfinishedLineGives = MissingKeyOfUnfinishedLine();
  if (WantsFindings) Hints.Finish(LineIndex, static_cast<std::size_t>(unread), OnNote);
  for (std::int64_t i = 0; i < Items.ItemCount(); ++i) {
    const TItem& item = Items[i];
    if (item.Found) continue;
    Summary.Add(TFindingKind::Missing);
    if (!WantsFindings) continue;
    const std::string key = Utf8FromNarrow(item.Name);
    Message = "key '" + key + "'";
    Emit(TFindingView(TFindingKind::Missing, std::nullopt, std::nullopt, key, Message));
    if (auto note = LookAlikes.NoteFor(i)) Emit(*note);
  }
  if (Baseline && SinkTakesFindings) EmitUnmatchedEntries();
  Sink.OnEnd(Items, Summary);
  return Summary;
}

}  // namespace

TLintSummary TLinter::Check(const TLintInput& input, TLintSink& sink) {
  return Check([&](const TBlockSink& onBlock) { ReadInputBlocks(input, onBlock); }, sink);
}

TLintSummary TLinter::Check(const TBlockSource& blocks, TLintSink& sink) {
  TLintPass pass(Unseen, LookAlikeNames, Texts, TextsWas, Coverage, HeldLineLimit, Baseline, sink);
  blocks([&](const char* bytes, std::size_t count) { pass.Feed(bytes, count); });
  return pass.Finish();
}

}  // namespace kestrine
