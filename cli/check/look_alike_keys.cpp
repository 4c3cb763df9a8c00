/*
 * Reduces an unknown key to plain ASCII, noting what had to go, and looks it up in lower case
 * among the lower-cased names. Only when no name still to be found matches that way does it search
 * by typing slips, over names of nearly the same length and with a cheap filter before the costly
 * comparison. Offer keeps one best candidate per name, and NoteFor turns it into a finding. A
 * name's index in the list also indexes the items and Best, so the three must keep the same order.
 */
#include "check/look_alike_keys.h"

#include <algorithm>
#include <cstdlib>

#include "ascii.h"
#include "check/unicode_text.h"

namespace kestrine {
namespace {

constexpr int kMostSlips = 2;
// Past this a key is plainly no misspelt name, and is not looked at.
constexpr std::size_t kLongestKeyLooked = 256;
// Stands for a character that no name holds.
constexpr char kForeign = '\x01';

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Which characters a text holds, 64 kinds of them. A typing slip brings in at
// most one character that the other text lacks, so two texts whose sets differ
// by more than kMostSlips either way are further apart than that.
std::uint64_t CharacterSet(std::string_view text) {
  // Codes 64 apart share a bit: '0' (48) and 'p' (112) both set bit 48. That can hide a difference
  // but never invent one, so the filter drops no name that is close enough.
  std::uint64_t set = 0;
  for (const char c : text) set |= std::uint64_t{1} << (static_cast<unsigned char>(c) % 64);
  return set;
}

// Whether a set holds more than kMostSlips (two) characters.
bool MoreThanTwo(std::uint64_t set) {
  static_assert(kMostSlips == 2);
  // Each step clears the lowest set bit, and zero stays zero: 1011 becomes 1010, then 1000, which
  // is not zero, so there were three.
  set &= set - 1;
  set &= set - 1;
  return set != 0;
}

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = LowerAscii(c);
  return folded;
}

// Letters of other scripts that look like Latin ones.
struct TLookAlikeLetter {
  char16_t Unit;
  char Latin;
  const char* Script;
};
constexpr TLookAlikeLetter kLookAlikeLetters[] = {
    {u'\u0410', 'A', "Cyrillic"}, {u'\u0412', 'B', "Cyrillic"}, {u'\u0415', 'E', "Cyrillic"},
    {u'\u041A', 'K', "Cyrillic"}, {u'\u041C', 'M', "Cyrillic"}, {u'\u041D', 'H', "Cyrillic"},
    {u'\u041E', 'O', "Cyrillic"}, {u'\u0420', 'P', "Cyrillic"}, {u'\u0421', 'C', "Cyrillic"},
    {u'\u0422', 'T', "Cyrillic"}, {u'\u0425', 'X', "Cyrillic"}, {u'\u0405', 'S', "Cyrillic"},
    {u'\u0406', 'I', "Cyrillic"}, {u'\u0408', 'J', "Cyrillic"}, {u'\u04AE', 'Y', "Cyrillic"},
    {u'\u0430', 'a', "Cyrillic"}, {u'\u0435', 'e', "Cyrillic"}, {u'\u043E', 'o', "Cyrillic"},
    {u'\u0440', 'p', "Cyrillic"}, {u'\u0441', 'c', "Cyrillic"}, {u'\u0443', 'y', "Cyrillic"},
    {u'\u0445', 'x', "Cyrillic"}, {u'\u0455', 's', "Cyrillic"}, {u'\u0456', 'i', "Cyrillic"},
    {u'\u0458', 'j', "Cyrillic"}, {u'\u04BB', 'h', "Cyrillic"}, {u'\u0501', 'd', "Cyrillic"},
    {u'\u04CF', 'l', "Cyrillic"}, {u'\u0391', 'A', "Greek"},    {u'\u0392', 'B', "Greek"},
    {u'\u0395', 'E', "Greek"},    {u'\u0396', 'Z', "Greek"},    {u'\u0397', 'H', "Greek"},
    {u'\u0399', 'I', "Greek"},    {u'\u039A', 'K', "Greek"},    {u'\u039C', 'M', "Greek"},
    {u'\u039D', 'N', "Greek"},    {u'\u039F', 'O', "Greek"},    {u'\u03A1', 'P', "Greek"},
    {u'\u03A4', 'T', "Greek"},    {u'\u03A5', 'Y', "Greek"},    {u'\u03A7', 'X', "Greek"},
    {u'\u03B1', 'a', "Greek"},    {u'\u03B9', 'i', "Greek"},    {u'\u03BA', 'k', "Greek"},
    {u'\u03BD', 'v', "Greek"},    {u'\u03BF', 'o', "Greek"},    {u'\u03C1', 'p', "Greek"},
    {u'\u03C5', 'u', "Greek"},
};

const TLookAlikeLetter* FindLookAlikeLetter(char16_t unit) {
  for (const auto& letter : kLookAlikeLetters) {
    if (letter.Unit == unit) return &letter;
  }
  return nullptr;
}

// Characters that take no room or look like a blank: no name holds one.
const char* InvisibleName(char16_t unit) {
  switch (unit) {
    case u' ':
      return "a blank";
    case u'\u00A0':
      return "a non-breaking space (U+00A0)";
    case u'\u3000':
      return "an ideographic space (U+3000)";
    case u'\u200B':
      return "a zero-width space (U+200B)";
    case u'\u200C':
      return "a zero-width non-joiner (U+200C)";
    case u'\u200D':
      return "a zero-width joiner (U+200D)";
    case u'\u2060':
      return "a word joiner (U+2060)";
    case u'\uFEFF':
      return "a byte-order mark (U+FEFF)";
    default:
      if ((unit >= u'\u2000' && unit <= u'\u200A') || unit == u'\u202F' || unit == u'\u205F') {
        return "a typographic space";
      }
      return nullptr;
  }
}

// A key brought as close to a name as its look allows, and what had to go.
struct TPlainKey {
  std::string Text;  // ASCII, kForeign for any other character
  std::vector<std::string> Differences;
  std::string Shown;  // for the note: invisible characters spelt out as <U+200B>
};

// Keeps the order of first appearance and names a difference once, however often the key shows it.
void AddDifference(std::vector<std::string>& differences, std::string difference) {
  if (std::find(differences.begin(), differences.end(), difference) == differences.end()) {
    differences.push_back(std::move(difference));
  }
}

TPlainKey PlainKey(std::u16string_view key) {
  TPlainKey plain;
  // first and last enclose the visible part. In a key of invisible characters alone both end at
  // its size, so each of them counts as before it.
  std::size_t first = 0, last = key.size();
  while (first < last && InvisibleName(key[first]) != nullptr) ++first;
  while (last > first && InvisibleName(key[last - 1]) != nullptr) --last;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char16_t unit = key[i];
    if (const char* invisible = InvisibleName(unit)) {
      const char* where = i < first ? " before it" : i >= last ? " after it" : " inside it";
      AddDifference(plain.Differences, std::string(invisible) + where);
      if (unit == u' ') {
        plain.Shown += ' ';
      } else {
        plain.Shown += "<" + CodePointName(unit) + ">";
      }
      continue;
    }
    AppendUtf8(plain.Shown, unit);
    if (unit < 0x80) {
      plain.Text += static_cast<char>(unit);
    } else if (unit >= u'\uFF01' && unit <= u'\uFF5E') {
      // Full-width forms run parallel to ASCII: U+FF21 less 0xFF01 plus 0x21 is 0x41, 'A'.
      plain.Text += static_cast<char>(unit - 0xFF01 + 0x21);
      AddDifference(plain.Differences, "full-width letters");
    } else if (const TLookAlikeLetter* letter = FindLookAlikeLetter(unit)) {
      plain.Text += letter->Latin;
      std::string character;
      AppendUtf8(character, unit);
      AddDifference(plain.Differences, std::string(letter->Script) + " '" + character + "' (" +
                                           CodePointName(unit) + ") for Latin '" + letter->Latin +
                                           "'");
    } else {
      // One placeholder per unit keeps the length right, so a foreign character costs one
      // substitution in the slip count.
      plain.Text += kForeign;
    }
  }
  return plain;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
    text += parts[i];
  }
  return text;
}

}  // namespace

// Fills an edit-distance table by rows: cell j of row i is the cost of turning the first i
// characters of from into the first j of to. Costs above limit are all held as limit + 1.
int TypingSlips(std::string_view from, std::string_view to, int limit) {
  const auto n = static_cast<int>(from.size());
  const auto m = static_cast<int>(to.size());
  // Only insertions and deletions change the length, by one each, so lengths 5 and 8 are at least
  // three slips apart.
  if (std::abs(n - m) > limit) return limit + 1;
  const int beyond = limit + 1;
  // Three rows of the table, only the cells within limit of the diagonal. The
  // rows are kept from call to call: this runs for many names per unknown key.
  thread_local std::vector<int> before, previous, current;
  before.assign(m + 1, beyond);
  previous.assign(m + 1, beyond);
  current.assign(m + 1, beyond);
  // Row 0: an empty start becomes j characters by j insertions.
  for (int j = 0; j <= std::min(m, limit); ++j) previous[j] = j;
  for (int i = 1; i <= n; ++i) {
    // The row still holds costs from an earlier turn, and the loop below writes only the cells
    // near the diagonal.
    std::fill(current.begin(), current.end(), beyond);
    if (i <= limit) current[0] = i;
    int rowBest = current[0];
    // Cell (i, j) costs at least the distance between i and j, so with limit 2 row 5 needs only
    // cells 3 to 7.
    for (int j = std::max(1, i - limit); j <= std::min(m, i + limit); ++j) {
      const int substitution = previous[j - 1] + (from[i - 1] == to[j - 1] ? 0 : 1);
      int cost = std::min({substitution, previous[j] + 1, current[j - 1] + 1});
      // A swap continues from two rows and two columns back: "ab" to "ba" costs 1, not two
      // substitutions.
      if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1]) {
        cost = std::min(cost, before[j - 2] + 1);
      }
      current[j] = std::min(cost, beyond);
      rowBest = std::min(rowBest, current[j]);
    }
    // No later row can get cheaper. A swap jumps over this row, but it adds 1 to a cell from which
    // a deletion, also at 1, would have reached this row.
    if (rowBest > limit) return beyond;
    // The two swaps rotate the rows: previous becomes before, current becomes previous, and the
    // oldest is left to be refilled.
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return std::min(previous[m], beyond);
}

// Keeps a reference to names, so the list must outlive this object. A name left out keeps its
// place with an empty folded form, so that indexes still agree with the list.
TLookAlikeNames::TLookAlikeNames(const std::vector<TNarrowText>& names)
    : FoldedNames(names.size()), NameCharacters(names.size()), Names(names) {
  bool any = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty() || !IsAscii(names[i])) continue;
    FoldedNames[i] = Folded(names[i]);
    NameCharacters[i] = CharacterSet(FoldedNames[i]);
    IndexByFoldedName.emplace(FoldedNames[i], i);
    // ShortestName starts at 0, so the first usable name must set it; a plain minimum would stay
    // 0.
    ShortestName = any ? std::min(ShortestName, names[i].size()) : names[i].size();
    LongestName = std::max(LongestName, names[i].size());
    any = true;
  }
  IndexesByLength.resize(LongestName + 1);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!FoldedNames[i].empty()) IndexesByLength[FoldedNames[i].size()].push_back(i);
  }
}

// Looks at Found as it stands at this call: a name found on a later line keeps the candidate it
// got here, and NoteFor does not look at Found.
void TLookAlikeKeys::Consider(std::int64_t lineNumber, std::u16string_view key, const TItems& items,
                              std::optional<TByteSpan> keyBytes) {
  if (Index.IndexByFoldedName.empty() || key.size() > kLongestKeyLooked) return;
  TPlainKey plain = PlainKey(key);
  // Added on the left because the sizes are unsigned and a subtraction could wrap. With names of 4
  // to 10 characters, texts of 2 to 12 go on.
  if (plain.Text.size() + kMostSlips < Index.ShortestName ||
      plain.Text.size() > Index.LongestName + kMostSlips) {
    return;
  }
  const std::string folded = Folded(plain.Text);

  bool matchedAsItLooks = false;
  const auto range = Index.IndexByFoldedName.equal_range(folded);
  // Names that differ only in letter case share one folded form, so one key can be offered to
  // several.
  for (auto it = range.first; it != range.second; ++it) {
    const std::size_t index = it->second;
    if (items[static_cast<std::int64_t>(index)].Found) continue;
    std::vector<std::string> differences = plain.Differences;
    if (plain.Text != Index.Names[index]) differences.insert(differences.begin(), "letter case");
    Offer(index, {lineNumber, 0, plain.Shown, Joined(differences), keyBytes});
    matchedAsItLooks = true;
  }
  // When the matching names were all found already, the key may still be a slip away from another
  // name, and the search goes on.
  if (matchedAsItLooks) return;

  // Only the closest names: a key one slip from a name is no guess at another
  // two slips away.
  int fewestSlips = kMostSlips + 1;
  std::vector<std::size_t> closest;
  const std::uint64_t keyCharacters = CharacterSet(folded);
  // Guards the unsigned subtraction for texts of two characters or fewer. The upper bound below
  // stays within IndexesByLength, whose last entry is LongestName.
  const std::size_t shortest = folded.size() > kMostSlips ? folded.size() - kMostSlips : 0;
  const std::size_t longest = std::min(folded.size() + kMostSlips, Index.LongestName);
  for (std::size_t length = shortest; length <= longest; ++length) {
    for (const std::size_t index : Index.IndexesByLength[length]) {
      if (items[static_cast<std::int64_t>(index)].Found) continue;
      const std::uint64_t nameCharacters = Index.NameCharacters[index];
      if (MoreThanTwo(keyCharacters & ~nameCharacters) ||
          MoreThanTwo(nameCharacters & ~keyCharacters)) {
        continue;
      }
      // The limit shrinks with the best result so far: after a name one slip away, the others are
      // compared only up to one slip.
      const int slips =
          TypingSlips(folded, Index.FoldedNames[index], std::min(kMostSlips, fewestSlips));
      // The second test matters while nothing is close yet: fewestSlips is then 3, and a result of
      // 3 means only "more than two". Ties are kept, and a smaller count drops the names gathered
      // before it.
      if (slips > fewestSlips || slips > kMostSlips) continue;
      if (slips < fewestSlips) closest.clear();
      fewestSlips = slips;
      closest.push_back(index);
    }
  }
  if (closest.empty()) return;
  std::vector<std::string> differences = plain.Differences;
  differences.push_back(fewestSlips == 1 ? "1 typing slip"
                                         : std::to_string(fewestSlips) + " typing slips");
  const std::string difference = Joined(differences);
  for (const std::size_t index : closest) {
    Offer(index, {lineNumber, fewestSlips, plain.Shown, difference, keyBytes});
  }
}

void TLookAlikeKeys::Offer(std::size_t itemIndex, TCandidate&& candidate) {
  if (Best.empty()) Best.resize(Index.Names.size());
  auto& best = Best[itemIndex];
  // Only a strictly smaller count replaces a candidate, so of equal keys the first one offered
  // stays. A match by look has 0 slips and so displaces a misspelling.
  if (!best || candidate.Slips < best->Slips) best = std::move(candidate);
}

// Ask once the file's keys have been considered: a later, better candidate overwrites the strings
// that the note borrows.
std::optional<TFindingView> TLookAlikeKeys::NoteFor(std::int64_t itemIndex) const {
  if (Best.empty()) return std::nullopt;
  const auto& best = Best[static_cast<std::size_t>(itemIndex)];
  if (!best) return std::nullopt;
  TFindingView note(TFindingId::LookAlikeKey, best->Line);
  note.Args.Name = Index.Names[static_cast<std::size_t>(itemIndex)];
  note.Args.Key = TQuoted{best->Key};
  note.Args.Detail = TQuoted{best->Difference};
  note.KeyBytes = best->KeyBytes;
  return note;
}

}  // namespace kestrine
