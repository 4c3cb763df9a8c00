// What the lint reports about one language file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check/finding_kinds.h"
#include "check/long_text.h"

namespace kestrine {

struct TFinding {
  TFindingKind Kind = TFindingKind::Note;
  // The line as the window numbers it (from 1), when the finding has one.
  std::optional<std::int64_t> Line;
  // The byte within the file's line (from 1), where it helps.
  std::optional<std::int64_t> Column;
  std::optional<std::string> Key;  // UTF-8
  std::string Message;             // UTF-8
};

// A finding as reports are handed it: its texts are only borrowed, so that the
// findings on every line cost no allocation. A finding on a line too long to
// hold quotes it: its message, and its key when that is too long as well, are
// then handed over a part at a time.
struct TFindingView {
  TFindingKind Kind = TFindingKind::Note;
  std::optional<std::int64_t> Line;
  std::optional<std::int64_t> Column;
  std::optional<TPartedText> Key;
  TPartedText Message;
  // Known to hold no control character (below 0x20, or DEL), quote or
  // backslash in Key or Message: no report needs to look for one to show them
  // or escape them.
  bool PlainText = false;
  // With a baseline: the hash of the bytes of the line the finding is on,
  // when that is the line being read; whether an entry accepted it; and
  // whether it stands for an entry that no finding matched any more.
  std::optional<std::uint32_t> LineHash;
  bool Accepted = false;
  bool Absent = false;
  // For a duplicate: the line that first gave its key.
  std::optional<std::int64_t> FirstLine;

  TFindingView() = default;
  TFindingView(TFindingKind kind, std::optional<std::int64_t> line,
               std::optional<std::int64_t> column, std::optional<TPartedText> key,
               TPartedText message, bool plainText = false)
      : Kind(kind), Line(line), Column(column), Key(key), Message(message), PlainText(plainText) {}
  // NOLINTNEXTLINE(google-explicit-constructor): a finding is its own view
  TFindingView(const TFinding& finding)
      : Kind(finding.Kind), Line(finding.Line), Column(finding.Column), Message(finding.Message) {
    if (finding.Key) Key = *finding.Key;
  }
};

// The finding's message, a part at a time: most are one part.
template <typename TTake>
void ForEachMessagePart(const TFindingView& finding, TTake&& take) {
  finding.Message.ForEachPart(take);
}

// Its key likewise, when it has one.
template <typename TTake>
void ForEachKeyPart(const TFindingView& finding, TTake&& take) {
  if (finding.Key) finding.Key->ForEachPart(take);
}

}  // namespace kestrine
