#include "lint_check.h"

#include <cstring>

#include "language_file_reader.h"
#include "line_splitter.h"
#include "look_alike_keys.h"
#include "raw_line_hints.h"
#include "text_comparison.h"
#include "utf8_decoder.h"

namespace kestrine {
namespace {

// Enough of a line to find a key that could be a misspelt name.
constexpr std::size_t kKeyBytesLooked = 1024;

std::string Quoted(std::string_view narrow) {
  return "'" + Utf8FromNarrow(narrow) + "'";
}

// The key of an unknown key line as its bytes decode, before narrow text turns
// invisible and foreign characters into look-alikes or "?".
std::u16string DecodedKey(std::string_view raw) {
  std::u16string units = DecodeLine(raw.substr(0, kKeyBytesLooked));
  const auto equals = units.find(u'=');
  units.resize(equals == std::u16string::npos ? 0 : equals);
  return units;
}

}  // namespace

TLintSummary TLinter::Check(const TLintInput& input, TLintSink& sink) {
  TItems items;
  items.BuildItems(Reference.Names);
  TLookAlikeKeys lookAlikes(Reference.Names);
  TRawLineHints hints(Coverage);
  TLineSplitter splitter;
  TLintSummary summary;
  summary.KeysTotal = items.ItemCount();
  std::int64_t lineIndex = 0;
  std::u16string units;

  const auto compareText = [&](std::int64_t lineNumber, std::string_view key,
                               std::string_view raw) {
    const std::u16string* reference = Texts->TextOf(key);
    if (!reference) return;
    DecodeLineInto(raw, units);
    auto fault = CompareWithReference(TextOfLine(units), *reference);
    if (!fault) return;
    switch (fault->Kind) {
      case TFindingKind::Empty:
        ++summary.Empty;
        break;
      case TFindingKind::Placeholders:
        ++summary.Placeholders;
        break;
      case TFindingKind::Edges:
        ++summary.Edges;
        break;
      default:
        ++summary.Untranslated;
        break;
    }
    sink.OnFinding({fault->Kind, lineNumber, std::nullopt, Utf8FromNarrow(key),
                    "key " + Quoted(key) + ": " + fault->Message});
  };

  const TFindingSink onFinding = [&](TFinding&& finding) { sink.OnFinding(finding); };
  const auto onRawLine = [&](std::string_view raw) {
    const TNarrowText line = NarrowLineFromRaw(raw);
    const TLineVerdict verdict = SortLine(items, lineIndex, line);
    sink.OnLine(lineIndex, line, verdict, items);
    const std::int64_t lineNumber = lineIndex + 1;
    switch (verdict.Kind) {
      case TLineVerdict::NoKey:
        break;
      case TLineVerdict::Conformed:
        ++summary.Conformed;
        if (Texts) compareText(lineNumber, verdict.Key, raw);
        break;
      case TLineVerdict::Ignored:
        ++summary.Ignored;
        sink.OnFinding({TFindingKind::Ignored, lineNumber, std::nullopt,
                        Utf8FromNarrow(verdict.Key),
                        "key " + Quoted(verdict.Key) + " is not in the key list"});
        if (WithNotes) lookAlikes.Consider(lineNumber, DecodedKey(raw), items);
        break;
      case TLineVerdict::Duplicate:
        ++summary.Duplicate;
        sink.OnFinding({TFindingKind::Duplicate, lineNumber, std::nullopt,
                        Utf8FromNarrow(verdict.Key),
                        "key " + Quoted(verdict.Key) + " again, first given on line " +
                            std::to_string(items[verdict.ItemIndex].LineIndex + 1)});
        break;
    }
    if (WithNotes) hints.EndLine(lineNumber, onFinding);
    ++lineIndex;
  };

  ReadInputBlocks(input, [&](const char* bytes, std::size_t count) {
    if (!WithNotes) {
      splitter.Feed(bytes, count, onRawLine);
      return;
    }
    // Cut at each carriage return, so that the notes on a line follow the
    // line's own findings.
    while (count > 0) {
      const auto* lineEnd = static_cast<const char*>(std::memchr(bytes, '\r', count));
      const std::size_t before = lineEnd ? static_cast<std::size_t>(lineEnd - bytes) : count;
      hints.Feed(std::string_view(bytes, before));
      const std::size_t taken = lineEnd ? before + 1 : count;
      splitter.Feed(bytes, taken, onRawLine);
      bytes += taken;
      count -= taken;
    }
  });

  summary.Lines = lineIndex;
  summary.UnreadBytes = static_cast<std::int64_t>(splitter.Unfinished().size());
  if (WithNotes) hints.Finish(lineIndex, splitter.Unfinished().size(), onFinding);
  for (std::int64_t i = 0; i < items.ItemCount(); ++i) {
    const TItem& item = items[i];
    if (item.Found) continue;
    ++summary.Missing;
    sink.OnFinding({TFindingKind::Missing, std::nullopt, std::nullopt, Utf8FromNarrow(item.Name),
                    "key " + Quoted(item.Name)});
    if (!WithNotes) continue;
    if (auto note = lookAlikes.NoteFor(i)) sink.OnFinding(*note);
  }
  sink.OnEnd(items, summary);
  return summary;
}

}  // namespace kestrine
