#include "lint_check.h"

#include <cstring>

#include <fmt/format.h>

#include "ascii.h"
#include "language_file_reader.h"
#include "line_splitter.h"
#include "look_alike_keys.h"
#include "name_index.h"
#include "raw_line_hints.h"
#include "text_comparison.h"
#include "utf8_decoder.h"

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

// Sorts a raw line without turning all of it into narrow text where its key
// shows that nothing would change: when the bytes up to the first "=" are
// plain ASCII, they are the narrow line's first bytes, its key and its "=".
// Other lines (where a non-ASCII character could decode to ";" or "=") are
// turned into narrow text, kept in narrow.
TLineVerdict SortRawLine(TItems& items, const TNameIndex& names, std::int64_t lineIndex,
                         std::string_view raw, TNarrowText& narrow) {
  const auto* equals = static_cast<const char*>(std::memchr(raw.data(), '=', raw.size()));
  const std::size_t keyLength =
      equals != nullptr ? static_cast<std::size_t>(equals - raw.data()) : raw.size();
  const std::string_view head = raw.substr(0, keyLength);
  if (IsAscii(head)) {
    // Without "=", head is the whole line.
    if (equals == nullptr || raw.front() == ';') return {};
    const std::int64_t index = names.Find(head);
    if (index < 0) return {TLineVerdict::Ignored, head, -1};
    if (items[index].Found) return {TLineVerdict::Duplicate, head, index};
    items.MarkItem(lineIndex, head);
    return {TLineVerdict::Conformed, head, -1};
  }
  narrow = NarrowLineFromRaw(raw);
  return SortLine(items, lineIndex, narrow);
}

}  // namespace

TLintSummary TLinter::Check(const TLintInput& input, TLintSink& sink) {
  TItems items;
  items.BuildItems(Reference.Names);
  TLookAlikeKeys lookAlikes(Reference.Names);
  const TNameIndex names(items);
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
    const std::string keyText = Utf8FromNarrow(key);
    sink.OnFinding(TFinding{fault->Kind, lineNumber, std::nullopt, keyText,
                            "key '" + keyText + "': " + fault->Message});
  };
  const bool wantsLines = sink.WantsLines();
  const bool wantsFindings = sink.WantsFindings();
  const bool withNotes = WithNotes && wantsFindings;
  TNarrowText narrow;
  std::string shownLine, keyUtf8, message;

  const TFindingSink onFinding = [&](TFinding&& finding) { sink.OnFinding(finding); };
  // A key finding's key and message, in UTF-8, built in buffers used again for
  // every line.
  const auto keyFinding = [&](TFindingKind kind, std::int64_t lineNumber, std::string_view key,
                              std::int64_t firstLineNumber) {
    std::string_view shownKey = key;
    if (!IsAscii(key)) {
      keyUtf8 = Utf8FromNarrow(key);
      shownKey = keyUtf8;
    }
    message = "key '";
    message += shownKey;
    if (kind == TFindingKind::Ignored) {
      message += "' is not in the key list";
    } else {
      message += "' again, first given on line ";
      const fmt::format_int digits(firstLineNumber);
      message.append(digits.data(), digits.size());
    }
    sink.OnFinding(TFindingView(kind, lineNumber, std::nullopt, shownKey, message));
  };
  const auto onRawLine = [&](std::string_view raw) {
    TLineVerdict verdict;
    if (wantsLines && Coverage.ShowsAll(raw)) {
      // Every character comes back from narrow text as it is: the line shows
      // as its own bytes.
      verdict = SortRawLine(items, names, lineIndex, raw, narrow);
      sink.OnLine(lineIndex, raw, verdict, items);
    } else if (wantsLines) {
      narrow = NarrowLineFromRaw(raw);
      verdict = SortLine(items, lineIndex, narrow);
      shownLine = Utf8FromNarrow(narrow);
      sink.OnLine(lineIndex, shownLine, verdict, items);
    } else {
      verdict = SortRawLine(items, names, lineIndex, raw, narrow);
    }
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
        if (!wantsFindings) break;
        keyFinding(TFindingKind::Ignored, lineNumber, verdict.Key, 0);
        // Once every name is given, none is left for an unknown key to resemble.
        if (withNotes && summary.Conformed < summary.KeysTotal) {
          lookAlikes.Consider(lineNumber, DecodedKey(raw), items);
        }
        break;
      case TLineVerdict::Duplicate:
        ++summary.Duplicate;
        if (!wantsFindings) break;
        keyFinding(TFindingKind::Duplicate, lineNumber, verdict.Key,
                   items[verdict.ItemIndex].LineIndex + 1);
        break;
    }
    if (withNotes) hints.EndLine(lineNumber, onFinding);
    ++lineIndex;
  };

  ReadInputBlocks(input, [&](const char* bytes, std::size_t count) {
    if (!withNotes) {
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
  if (withNotes) hints.Finish(lineIndex, splitter.Unfinished().size(), onFinding);
  for (std::int64_t i = 0; i < items.ItemCount(); ++i) {
    const TItem& item = items[i];
    if (item.Found) continue;
    ++summary.Missing;
    if (!wantsFindings) continue;
    const std::string key = Utf8FromNarrow(item.Name);
    message = "key '" + key + "'";
    sink.OnFinding(TFindingView(TFindingKind::Missing, std::nullopt, std::nullopt, key, message));
    if (!withNotes) continue;
    if (auto note = lookAlikes.NoteFor(i)) sink.OnFinding(*note);
  }
  sink.OnEnd(items, summary);
  return summary;
}

}  // namespace kestrine
