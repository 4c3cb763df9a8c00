// Unknown keys that look like a reference name a file does not give: the case
// where a translator sees the key right there and the window still calls it
// missing. Letter case, blanks and invisible characters, letters of another
// script that look Latin, full-width letters, and one or two typing slips.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/finding.h"
#include "items.h"
#include "narrow_text.h"

namespace kestrine {

// The names of a key list as look-alikes are sought among them: made once for
// a run, whatever the number of files.
class TLookAlikeNames {
 public:
  explicit TLookAlikeNames(const std::vector<TNarrowText>& names);

 private:
  friend class TLookAlikeKeys;
  std::vector<std::string> FoldedNames;       // lower case; empty for a name left out
  std::vector<std::uint64_t> NameCharacters;  // CharacterSet of each folded name
  std::unordered_multimap<std::string, std::size_t> IndexByFoldedName;
  // The names of each length, in order: a key is held only against those
  // within kMostSlips of its own length.
  std::vector<std::vector<std::size_t>> IndexesByLength;
  std::size_t ShortestName = 0, LongestName = 0;
  const std::vector<TNarrowText>& Names;
};

// The look-alikes of one file.
class TLookAlikeKeys {
 public:
  explicit TLookAlikeKeys(const TLookAlikeNames& names) : Index(names) {}

  // An unknown key on line lineNumber, as its line decodes: remembered for
  // every name, not given so far, that it resembles. Names with other than
  // plain ASCII are left out.
  // keyBytes: where the key lies in the file.
  void Consider(std::int64_t lineNumber, std::u16string_view key, const TItems& items,
                std::optional<TByteSpan> keyBytes = std::nullopt);

  // The note for the name at itemIndex, if an unknown key resembled it.
  // It borrows from this.
  std::optional<TFindingView> NoteFor(std::int64_t itemIndex) const;

 private:
  struct TCandidate {
    std::int64_t Line = 0;
    int Slips = 0;
    std::string Key;         // as shown in the note, invisible characters spelt out
    std::string Difference;  // "letter case", "a blank after it", "2 typing slips"...
    std::optional<TByteSpan> KeyBytes;
  };
  void Offer(std::size_t itemIndex, TCandidate&& candidate);

  const TLookAlikeNames& Index;
  // By name; made at the first unknown key, as most files have none.
  std::vector<std::optional<TCandidate>> Best;
};

// The number of single-character insertions, deletions, substitutions and
// swaps of two neighbours that turn one text into the other, when it is at most
// limit; else limit + 1.
int TypingSlips(std::string_view from, std::string_view to, int limit);

}  // namespace kestrine
