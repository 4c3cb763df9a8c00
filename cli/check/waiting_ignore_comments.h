// The ignore comments of a file as the check reads it: each waits for the key
// line below it, only comments and blank lines between, and then silences the
// findings of its kinds that the check makes on reading that line. One that
// silences none, or that no key line follows, is handed back when it is done
// with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "check/finding.h"
#include "check/quoted_text.h"

namespace kestrine {

struct TWaitingIgnoreComment {
  std::int64_t Line = 0;
  TKindSet Kinds;
  // As the comment writes them, in UTF-8.
  TQuotedText Clause, Reason;
  // The comment's line and its line end, when places are wanted; and the
  // hash of its bytes, with a baseline.
  std::optional<TByteSpan> Bytes;
  std::optional<std::uint32_t> LineHash;
  bool Used = false;
};

// A few comments stand above a key line; a file of nothing else must not
// make the check hold them all.
inline constexpr std::size_t kMostWaitingIgnoreComments = 256;

class TWaitingIgnoreComments {
 public:
  bool Any() const { return !Waiting.empty(); }
  // Whether they silence findings on the line being read.
  bool AboutLine() const { return About; }

  // A comment read, waiting from now on. When kMostWaitingIgnoreComments
  // wait already, the first of them is handed to tooMany, and forgotten.
  template <typename TOnTooMany>
  TWaitingIgnoreComment& Add(TOnTooMany tooMany) {
    if (Waiting.size() == kMostWaitingIgnoreComments) {
      tooMany(Waiting.front());
      Waiting.pop_front();
    }
    Waiting.emplace_back();
    return Waiting.back();
  }
  // The line being read gives a key: the comments waiting are about it.
  void KeyLineRead() { About = Any(); }
  // The comment about the line being read that silences a finding of kind,
  // marked as used; none when none does.
  const TWaitingIgnoreComment* Silencing(TFindingKind kind);
  // Hands over each comment that silenced nothing, in order, and forgets
  // them all.
  template <typename TOnUnused>
  void Close(TOnUnused onUnused) {
    for (const TWaitingIgnoreComment& comment : Waiting) {
      if (!comment.Used) onUnused(comment);
    }
    Waiting.clear();
    About = false;
  }

 private:
  std::deque<TWaitingIgnoreComment> Waiting;
  bool About = false;
};

}  // namespace kestrine
