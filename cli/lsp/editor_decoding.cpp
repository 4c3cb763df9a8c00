#include "lsp/editor_decoding.h"

#include <algorithm>
#include <array>

#include "utf8_character.h"

namespace kestrine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kByteOrderMarkAsLatin1 = "\xC3\xAF\xC2\xBB\xC2\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// How bytes that are not UTF-8 show.
enum class TReplacement { PerSubpart, PerRun, PerByte };

struct TWay {
  bool Latin1 = false;
  TReplacement Replacement = TReplacement::PerSubpart;
};

// The length of the line end at bytes[at] (CR LF, CR or LF), 0 if none.
std::size_t LineEndLength(std::string_view bytes, std::size_t at) {
  if (at >= bytes.size()) return 0;
  if (bytes[at] == '\n') return 1;
  if (bytes[at] != '\r') return 0;
  return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
}

// The bytes of a character's start at bytes[at] that could begin a
// well-formed one, at least one: its maximal subpart.
std::size_t MaximalSubpart(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  // The length a lead promises, and the range its second byte may take.
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  std::size_t taken = 1;
  while (taken < length && at + taken < bytes.size()) {
    const auto next = static_cast<unsigned char>(bytes[at + taken]);
    const bool fits = taken == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
    if (!fits) break;
    ++taken;
  }
  return taken;
}

// How many of the bytes, which the text holds the same, are whole
// characters: the last may be cut short where the two part.
std::size_t WholeCharacters(std::string_view same) {
  std::size_t start = same.size();
  while (start > 0 && (static_cast<unsigned char>(same[start - 1]) & 0xC0) == 0x80) --start;
  if (start == 0) return 0;
  const auto lead = static_cast<unsigned char>(same[start - 1]);
  if (lead < 0x80) return start;
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return start - 1 + length <= same.size() ? same.size() : start - 1;
}

// How many U+FFFD each way shows bytes [from, to) that are not UTF-8 as.
std::size_t ReplacementsOf(std::string_view bytes, std::size_t from, std::size_t to,
                           TReplacement replacement) {
  switch (replacement) {
    case TReplacement::PerRun:
      return 1;
    case TReplacement::PerByte:
      return to - from;
    case TReplacement::PerSubpart:
      break;
  }
  std::size_t count = 0;
  for (std::size_t at = from; at < to; at += MaximalSubpart(bytes, at)) ++count;
  return count;
}

// One reading of bytes, walked beside the text.
class TReadingWalk {
 public:
  TReadingWalk(std::string_view bytes, std::string_view text, TWay way)
      : Bytes(bytes), Text(text), Way(way) {}

  // Whether the text is the bytes read this way.
  bool Matches() {
    const std::string_view markShown = Way.Latin1 ? kByteOrderMarkAsLatin1 : kByteOrderMark;
    if (Bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark &&
        Text.substr(0, markShown.size()) != markShown) {
      StartRun(TOffsetMap::TRun::Other);
      At = kByteOrderMark.size();
    }
    StartRun(TOffsetMap::TRun::Same);
    while (At < Bytes.size()) {
      SkipSameBytes();
      if (At == Bytes.size()) break;
      if (!Step()) return false;
    }
    // The end of the bytes stands at the end of the text.
    StartRun(TOffsetMap::TRun::Same);
    return Shown == Text.size();
  }

  // Bytes that are not UTF-8 were met where the ways of showing them differ:
  // another way may read the text.
  bool MetAmbiguity() const { return Ambiguous; }
  TEditorReading Reading() && { return {std::move(Map), LineEnd}; }

 private:
  // The bytes that are the text's own, in one go: most of a file. The
  // stretch ends before a character cut by the first difference and before a
  // CR, so that Step compares a character or a line end whole; read as
  // Latin-1, only ASCII is the same.
  void SkipSameBytes() {
    const std::size_t room = std::min(Bytes.size() - At, Text.size() - Shown);
    const char* from = Bytes.data() + At;
    const char* end = std::mismatch(from, from + room, Text.data() + Shown).first;
    if (Way.Latin1) {
      end = std::find_if(from, end, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    }
    end = from + WholeCharacters(std::string_view(from, static_cast<std::size_t>(end - from)));
    if (end > from && end[-1] == '\r') --end;
    if (end == from) return;
    StartRun(TOffsetMap::TRun::Same);
    Advance(static_cast<std::size_t>(end - from), static_cast<std::size_t>(end - from));
  }

  // The next line end or character, which may be shown in other bytes.
  bool Step() {
    if (const std::size_t fileEnd = LineEndLength(Bytes, At)) {
      const std::size_t textEnd = LineEndLength(Text, Shown);
      if (textEnd == 0) return false;
      const std::string_view shown = Text.substr(Shown, textEnd);
      const bool same = Bytes.substr(At, fileEnd) == shown;
      StartRun(same ? TOffsetMap::TRun::Same : TOffsetMap::TRun::Other);
      if (!same) LineEnd = shown;
      return Advance(fileEnd, textEnd);
    }
    const auto byte = static_cast<unsigned char>(Bytes[At]);
    if (byte < 0x80) return false;
    if (Way.Latin1) {
      const char latin1[] = {static_cast<char>(0xC0 | (byte >> 6)),
                             static_cast<char>(0x80 | (byte & 0x3F))};
      if (Text.substr(Shown, 2) != std::string_view(latin1, 2)) return false;
      StartRun(TOffsetMap::TRun::Latin1);
      return Advance(1, 2);
    }
    if (const auto character = Utf8CharacterAt(Bytes, At)) {
      if (Text.substr(Shown, character->Length) != Bytes.substr(At, character->Length)) {
        return false;
      }
      StartRun(TOffsetMap::TRun::Same);
      return Advance(character->Length, character->Length);
    }
    std::size_t end = At;
    while (end < Bytes.size() && !Utf8CharacterAt(Bytes, end)) ++end;
    std::array<std::size_t, 3> counts{};
    for (const TReplacement way :
         {TReplacement::PerSubpart, TReplacement::PerRun, TReplacement::PerByte}) {
      counts[static_cast<std::size_t>(way)] = ReplacementsOf(Bytes, At, end, way);
    }
    Ambiguous = Ambiguous || counts[0] != counts[1] || counts[0] != counts[2];
    const std::size_t count = counts[static_cast<std::size_t>(Way.Replacement)];
    for (std::size_t k = 0; k < count; ++k) {
      if (Text.substr(Shown + k * kReplacement.size(), kReplacement.size()) != kReplacement) {
        return false;
      }
    }
    StartRun(TOffsetMap::TRun::Other);
    return Advance(end - At, count * kReplacement.size());
  }

  bool Advance(std::size_t bytes, std::size_t shown) {
    At += bytes;
    Shown += shown;
    return Shown <= Text.size();
  }

  void StartRun(TOffsetMap::TRun run) {
    if (Run == run && run != TOffsetMap::TRun::Other) return;
    Map.Add(static_cast<std::int64_t>(At), Shown, run);
    Run = run;
  }

  std::string_view Bytes, Text;
  TWay Way;
  std::size_t At = 0, Shown = 0;
  TOffsetMap Map;
  std::optional<TOffsetMap::TRun> Run;
  std::optional<std::string_view> LineEnd;
  bool Ambiguous = false;
};

}  // namespace

std::optional<TEditorReading> EditorReadingOf(std::string_view bytes, std::string_view text) {
  bool tryOthers = false;
  for (const TReplacement replacement :
       {TReplacement::PerSubpart, TReplacement::PerRun, TReplacement::PerByte}) {
    TReadingWalk walk(bytes, text, {false, replacement});
    if (walk.Matches()) return std::move(walk).Reading();
    tryOthers = walk.MetAmbiguity();
    if (!tryOthers) break;
  }
  // Read as Latin-1 the text shows U+0080 to U+00FF, each two bytes from C2 or C3.
  if (text.find_first_of("\xC2\xC3") != std::string_view::npos) {
    TReadingWalk walk(bytes, text, {true, TReplacement::PerSubpart});
    if (walk.Matches()) return std::move(walk).Reading();
  }
  return std::nullopt;
}

}  // namespace kestrine
