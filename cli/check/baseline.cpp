/*
 * Matches a run's findings against accepted baseline entries and turns recorded findings into a
 * new baseline's text. The TBaselineRun constructor folds entries alike into counted groups,
 * reached through a hash table with a bloom filter in front. StartFile picks a file's groups and
 * refills their counts, Accepts uses up one count for each match, and Unmatched reports what is
 * left, so it has to be asked before the next StartFile. Long keys are cut and hashed by
 * TKeySummary, so that they compare and are written in a bounded size.
 */
#include "check/baseline.h"

#include <algorithm>

#include "check/baseline_format.h"
#include "check/finding_kinds.h"

namespace kestrine {
namespace {

// A field as the file writes it. A "#" that would start the line, where it
// starts a comment, is escaped too.
void AppendField(std::string& out, std::string_view field, bool startsLine = false) {
  // Tabs and line breaks are below 0x20, so escaping them keeps a field from splitting its entry.
  // A file named "#a" is written "\x23a".
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || (startsLine && i == 0 && byte == '#')) {
      out += "\\x";
      AppendHex(out, byte, 2);
    } else {
      out += field[i];
    }
  }
}

}  // namespace

void TKeySummary::AddToLong(std::string_view part) {
  if (!Long) {
    Long = true;
    Whole = TLineHash();
    Whole.Add(std::string_view(Held, HeldCount));
    // Add calls this for a short key only when the part takes it past 256 bytes, so the part has
    // at least room bytes. With 250 held and a part of 10, room is 7: Held ends full at 257, while
    // the hash covers all 260.
    const std::size_t room = sizeof Held - HeldCount;
    std::memcpy(Held + HeldCount, part.data(), room);
    HeldCount += room;
  }
  Whole.Add(part);
}

TBaselineKey TKeySummary::LongKey() const {
  // Cut before the byte past the start when it goes on a character; a
  // character has at most three bytes after its first.
  std::size_t cut = kKeyStartBytes;
  // With a two-byte character at offsets 255 and 256, Held[256] is a continuation byte, so the cut
  // moves to 255 and the character is left out whole. The limit of three steps also bounds the cut
  // for bytes that are not UTF-8.
  for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(Held[cut]) & 0xC0) == 0x80;
       ++back) {
    --cut;
  }
  return {std::string_view(Held, cut), Whole.WideValue()};
}

std::string FormatBaseline(const std::vector<TBaselineFinding>& findings) {
  std::vector<std::string> lines;
  lines.reserve(findings.size());
  for (const TBaselineFinding& finding : findings) {
    std::string line;
    AppendField(line, finding.File, true);
    line += '\t';
    line += KindRow(finding.Kind).Name;
    line += '\t';
    AppendField(line, finding.Key);
    if (finding.KeyWholeHash) {
      // AppendField doubles each backslash of the key, so a single one before "h" cannot be
      // mistaken for key text.
      line += "\\h";
      AppendHex(line, *finding.KeyWholeHash, 16);
    }
    line += '\t';
    if (finding.LineHash) {
      AppendHex(line, *finding.LineHash, 8);
    } else {
      line += '-';
    }
    lines.push_back(std::move(line));
  }
  // Sorted as whole lines. The tab is below any byte a field is written with, so the entries of
  // "a" come before those of "a.b". Entries alike all stay, since each accepts one finding.
  std::sort(lines.begin(), lines.end());
  std::string text(kBaselineHeader);
  text +=
      "\n# FILE, KIND, KEY and the hash of the line's bytes (\"-\": no line), "
      "separated by tabs; one accepted finding a line.\n";
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

std::uint64_t TBaselineRun::HashOf(std::uint32_t file, TFindingKind kind, const TBaselineKey& key,
                                   const std::optional<std::uint32_t>& lineHash) {
  // The constants keep a line hash of 0 apart from no line hash, and likewise for the key's whole
  // hash. Different inputs may still collide, which is why Find compares the fields too.
  std::uint64_t hash = (std::uint64_t{file} << 40) ^ (std::uint64_t{LineHashOf(key.Text)} << 8) ^
                       static_cast<std::uint64_t>(kind) ^
                       (lineHash ? (std::uint64_t{*lineHash} << 20) ^ 0x9E3779B97F4A7C15u : 0) ^
                       (key.WholeHash ? *key.WholeHash ^ 0xC2B2AE3D27D4EB4Fu : 0);
  // Mixed, so that the low bits the table goes by depend on every bit.
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdu;
  hash ^= hash >> 33;
  hash *= 0xc4ceb9fe1a85ec53u;
  return hash ^ (hash >> 33);
}

std::int64_t TBaselineRun::Find(std::uint64_t hash, std::uint32_t file, TFindingKind kind,
                                const TBaselineKey& key,
                                const std::optional<std::uint32_t>& lineHash) const {
  const std::size_t mask = Slots.size() - 1;
  const auto high = static_cast<std::uint32_t>(hash >> 32);
  // Ends at an empty slot; there is one, as the table has at least twice as many slots as entries.
  // The mask needs a size that is a power of two.
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const TSlot& taken = Slots[slot];
    if (taken.Group == 0) return -1;
    if (taken.HashHigh != high) continue;
    const TGroup& group = Groups[taken.Group - 1];
    if (group.Hash == hash && group.File == file && group.Kind == kind &&
        group.HasLineHash == lineHash.has_value() && group.LineHash == lineHash.value_or(0) &&
        KeyOfId[group.Key] == key) {
      return taken.Group - 1;
    }
  }
}

TBaselineRun::TBaselineRun(std::optional<TBaseline> accepted, bool recording,
                           const TBaselineFileName& nameOf)
    : Recording(recording) {
  if (!accepted) return;
  const std::vector<TBaselineEntry>& entries = accepted->Entries();
  // 100 entries give 256 slots: 128 is still below 200.
  std::size_t slots = 16;
  while (slots < 2 * entries.size()) slots *= 2;
  Slots.assign(slots, TSlot{});
  // About sixteen bits a group: two of them set for each.
  const std::size_t bits = std::max<std::size_t>(std::size_t{1} << 16, 8 * slots);
  Bloom.assign(bits / 64, 0);
  BloomMask = bits - 1;
  Groups.reserve(entries.size());
  std::vector<std::uint32_t> groupOf(entries.size());
  // The entries are sorted: a file's name is worked out once for its run of
  // entries.
  std::string_view lastWritten;
  std::uint32_t file = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TBaselineEntry& entry = entries[i];
    // Only a saving: in a file whose entries are out of order, a name that comes back is worked
    // out again and finds the same id.
    if (i == 0 || entry.File != lastWritten) {
      lastWritten = entry.File;
      const std::string name = nameOf ? nameOf(entry.File) : std::string(entry.File);
      auto known = FileIds.find(name);
      if (known == FileIds.end()) {
        // The map's key is a view, so it has to point into Texts and not at the local name.
        // Written names that nameOf turns into the same name share one id, and so their groups.
        known = FileIds.emplace(Texts.Keep(name), static_cast<std::uint32_t>(GroupsOfFile.size()))
                    .first;
        GroupsOfFile.emplace_back();
      }
      file = known->second;
    }
    auto knownKey = KeyIds.find(entry.Key);
    if (knownKey == KeyIds.end()) {
      // Held here, not by the baseline read, which goes.
      const TBaselineKey kept{Texts.Keep(entry.Key.Text), entry.Key.WholeHash};
      knownKey = KeyIds.emplace(kept, static_cast<std::uint32_t>(KeyOfId.size())).first;
      KeyOfId.push_back(kept);
    }
    const std::uint32_t key = knownKey->second;
    const std::uint64_t hash = HashOf(file, entry.Kind, entry.Key, entry.LineHash);
    std::int64_t group = Find(hash, file, entry.Kind, entry.Key, entry.LineHash);
    if (group < 0) {
      group = static_cast<std::int64_t>(Groups.size());
      Groups.push_back({hash, key, entry.LineHash.value_or(0), entry.LineHash.has_value(),
                        entry.Kind, file, 0, 0, 0});
      GroupsOfFile[file].push_back(static_cast<std::uint32_t>(group));
      std::size_t slot = hash & (Slots.size() - 1);
      while (Slots[slot].Group != 0) slot = (slot + 1) & (Slots.size() - 1);
      Slots[slot] = {static_cast<std::uint32_t>(group + 1), static_cast<std::uint32_t>(hash >> 32)};
      for (const std::uint64_t bit : {(hash >> 7) & BloomMask, (hash >> 37) & BloomMask}) {
        Bloom[bit >> 6] |= std::uint64_t{1} << (bit & 63);
      }
    }
    ++Groups[static_cast<std::size_t>(group)].Count;
    groupOf[i] = static_cast<std::uint32_t>(group);
  }
  // Counts of 2, 1 and 3 give First 0, 2 and 3. Count then restarts at 0 to serve as the fill
  // position below, and is back at its full value when the loop ends.
  std::uint32_t first = 0;
  for (TGroup& group : Groups) {
    group.First = first;
    first += group.Count;
    group.Count = 0;
  }
  GroupLines.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    TGroup& group = Groups[groupOf[i]];
    GroupLines[group.First + group.Count++] = entries[i].SourceLine;
  }
}

void TBaselineRun::StartFile(const std::string& name, const std::string& recordedName) {
  CurrentPath = name;
  RecordedPath = recordedName.empty() ? name : recordedName;
  // Stays unset for a file without entries: Accepts then refuses its findings, though it still
  // records them.
  CurrentFile.reset();
  const auto found = FileIds.find(name);
  if (found == FileIds.end()) return;
  CurrentFile = found->second;
  if (Started.size() < GroupsOfFile.size()) Started.resize(GroupsOfFile.size());
  Started[found->second] = true;
  // Left is 0 until here, and starting a file again makes all its entries available anew.
  for (const std::uint32_t group : GroupsOfFile[found->second]) {
    Groups[group].Left = Groups[group].Count;
  }
}

std::vector<std::string> TBaselineRun::FilesNotStarted() const {
  std::vector<std::string> names;
  for (const auto& [name, id] : FileIds) {
    if (id >= Started.size() || !Started[id]) names.emplace_back(name);
  }
  // The map has no fixed order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool TBaselineRun::Accepts(TFindingKind kind, const TBaselineKey& key,
                           std::optional<std::uint32_t> lineHash) {
  // Recorded before any early return, so a new baseline also gets the findings that are refused
  // here.
  if (Recording) {
    Kept.push_back({RecordedPath, kind, std::string(key.Text), key.WholeHash, lineHash});
  }
  // Also guards the lookups below: without a baseline, Bloom and Slots are empty, and no file is
  // ever current.
  if (!CurrentFile) return false;
  const std::uint64_t hash = HashOf(*CurrentFile, kind, key, lineHash);
  if (!MayHave(hash)) return false;
  const std::int64_t group = Find(hash, *CurrentFile, kind, key, lineHash);
  if (group < 0) return false;
  std::uint32_t& left = Groups[static_cast<std::size_t>(group)].Left;
  // With two entries alike and three such findings, the first two are accepted and the third is
  // not.
  if (left == 0) return false;
  --left;
  return true;
}

std::vector<TBaselineEntry> TBaselineRun::Unmatched() const {
  std::vector<TBaselineEntry> unmatched;
  if (!CurrentFile) return unmatched;
  for (const std::uint32_t index : GroupsOfFile[*CurrentFile]) {
    const TGroup& group = Groups[index];
    // The entries alike that are left are the last of them.
    for (std::uint32_t i = group.Count - group.Left; i < group.Count; ++i) {
      TBaselineEntry entry;
      // Borrowed from CurrentPath, so the entries returned hold only until the next StartFile or
      // the end of this run.
      entry.File = CurrentPath;
      entry.Kind = group.Kind;
      entry.Key = KeyOfId[group.Key];
      if (group.HasLineHash) entry.LineHash = group.LineHash;
      entry.SourceLine = GroupLines[group.First + i];
      unmatched.push_back(entry);
    }
  }
  // Groups stand in the order of their first entries, and their lines may interleave, such as 3
  // and 9 in one and 5 in the next.
  std::sort(
      unmatched.begin(), unmatched.end(),
      [](const TBaselineEntry& a, const TBaselineEntry& b) { return a.SourceLine < b.SourceLine; });
  return unmatched;
}

}  // namespace kestrine
