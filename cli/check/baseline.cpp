#include "check/baseline.h"

#include <algorithm>
#include <tuple>

#include "check/finding_kinds.h"

namespace kestrine {
namespace {

constexpr std::string_view kHeader = "# kestrine-lint baseline 1";
constexpr std::string_view kHeaderStart = "# kestrine-lint baseline ";

// A field as the file writes it. A "#" that would start the line, where it
// starts a comment, is escaped too.
void AppendField(std::string& out, std::string_view field, bool startsLine = false) {
  constexpr char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || (startsLine && i == 0 && byte == '#')) {
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    } else {
      out += field[i];
    }
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A field with its escapes undone; none when an escape is not one.
std::optional<std::string> ReadField(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      text += field[i];
      continue;
    }
    if (i + 1 < field.size() && field[i + 1] == '\\') {
      text += '\\';
      ++i;
    } else if (i + 3 < field.size() && field[i + 1] == 'x' && HexValue(field[i + 2]) >= 0 &&
               HexValue(field[i + 3]) >= 0) {
      text += static_cast<char>(HexValue(field[i + 2]) * 16 + HexValue(field[i + 3]));
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return text;
}

std::optional<std::uint32_t> ReadHash(std::string_view field, bool& valid) {
  valid = true;
  if (field == "-") return std::nullopt;
  std::uint32_t value = 0;
  valid = field.size() == 8;
  for (const char c : field) {
    const int digit = HexValue(c);
    if (digit < 0) valid = false;
    value = value * 16 + static_cast<std::uint32_t>(digit < 0 ? 0 : digit);
  }
  return value;
}

std::string HashText(const std::optional<std::uint32_t>& hash) {
  if (!hash) return "-";
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i)
    text[static_cast<std::size_t>(7 - i)] = kDigits[(*hash >> (4 * i)) & 0xF];
  return text;
}

}  // namespace

TBaseline::TBaseline(const std::string& path, std::string bytes)
    : Bytes(std::make_unique<const std::string>(std::move(bytes))) {
  const std::string_view text = *Bytes;
  std::int64_t lineNumber = 0;
  const auto fail = [&](const std::string& reason) {
    return TBaselineError(path + ":" + std::to_string(lineNumber) + ": " + reason);
  };
  // A field as it stands, or with its escapes undone.
  const auto field = [&](std::string_view written) -> std::string_view {
    if (written.find('\\') == std::string_view::npos) return written;
    const auto undone = ReadField(written);
    if (!undone) throw fail("a backslash starts neither \"\\\\\" nor \"\\xHH\"");
    return Unescaped.emplace_back(*undone);
  };
  Read.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  bool headerSeen = false;
  for (std::size_t at = 0; at < text.size();) {
    ++lineNumber;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // Edited on Windows, a line may end in CR LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!headerSeen) {
      if (line.substr(0, kHeaderStart.size()) != kHeaderStart) {
        throw fail("not a kestrine-lint baseline: the first line must be \"" +
                   std::string(kHeader) + "\"");
      }
      if (line != kHeader) {
        throw fail("a baseline of another version (\"" + std::string(line) +
                   "\"); this kestrine-lint reads \"" + std::string(kHeader) + "\"");
      }
      headerSeen = true;
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    std::string_view fields[4];
    std::size_t count = 0;
    for (std::size_t from = 0;; ++count) {
      const std::size_t tab = line.find('\t', from);
      if (count < 4)
        fields[count] = line.substr(from, tab == std::string_view::npos ? tab : tab - from);
      if (tab == std::string_view::npos) break;
      from = tab + 1;
    }
    ++count;
    if (count != 4) {
      throw fail("an entry is FILE, KIND, KEY and HASH separated by tabs; this line has " +
                 std::to_string(count) + (count == 1 ? " field" : " fields"));
    }
    TBaselineEntry entry;
    entry.SourceLine = lineNumber;
    entry.File = field(fields[0]);
    entry.Key = field(fields[2]);
    if (entry.File.empty()) throw fail("the file is empty");
    const auto kind = FindingKindNamed(fields[1]);
    if (!kind) throw fail("unknown kind \"" + std::string(fields[1]) + "\"");
    entry.Kind = *kind;
    bool valid = false;
    entry.LineHash = ReadHash(fields[3], valid);
    if (!valid) {
      throw fail("the hash \"" + std::string(fields[3]) +
                 "\" is neither eight hex digits nor \"-\"");
    }
    Read.push_back(entry);
  }
  if (!headerSeen) {
    lineNumber = 1;
    throw fail("empty: a baseline's first line is \"" + std::string(kHeader) + "\"");
  }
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
    line += '\t';
    line += HashText(finding.LineHash);
    lines.push_back(std::move(line));
  }
  std::sort(lines.begin(), lines.end());
  std::string text(kHeader);
  text +=
      "\n# FILE, KIND, KEY and the hash of the line's bytes (\"-\": no line), "
      "separated by tabs; one accepted finding a line.\n";
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

std::uint64_t TBaselineRun::HashOf(std::uint32_t file, TFindingKind kind, std::string_view key,
                                   const std::optional<std::uint32_t>& lineHash) {
  std::uint64_t hash = (std::uint64_t{file} << 40) ^ (std::uint64_t{LineHashOf(key)} << 8) ^
                       static_cast<std::uint64_t>(kind) ^
                       (lineHash ? (std::uint64_t{*lineHash} << 20) ^ 0x9E3779B97F4A7C15u : 0);
  // Mixed, so that the low bits the table goes by depend on every bit.
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdu;
  hash ^= hash >> 33;
  hash *= 0xc4ceb9fe1a85ec53u;
  return hash ^ (hash >> 33);
}

std::int64_t TBaselineRun::Find(std::uint64_t hash, std::uint32_t file, TFindingKind kind,
                                std::string_view key,
                                const std::optional<std::uint32_t>& lineHash) const {
  const std::size_t mask = Slots.size() - 1;
  const auto high = static_cast<std::uint32_t>(hash >> 32);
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

TBaselineRun::TBaselineRun(std::optional<TBaseline> accepted, bool recording)
    : Recording(recording) {
  if (!accepted) return;
  const std::vector<TBaselineEntry>& entries = accepted->Entries();
  const auto idOf = [this](std::unordered_map<std::string_view, std::uint32_t>& ids,
                           std::string_view text, bool& added) {
    const auto found = ids.find(text);
    added = found == ids.end();
    if (!added) return found->second;
    const auto id = static_cast<std::uint32_t>(ids.size());
    ids.emplace(Texts.emplace_back(text), id);
    return id;
  };
  std::size_t slots = 16;
  while (slots < 2 * entries.size()) slots *= 2;
  Slots.assign(slots, TSlot{});
  // About sixteen bits a group: two of them set for each.
  const std::size_t bits = std::max<std::size_t>(std::size_t{1} << 16, 8 * slots);
  Bloom.assign(bits / 64, 0);
  BloomMask = bits - 1;
  Groups.reserve(entries.size());
  std::vector<std::uint32_t> groupOf(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TBaselineEntry& entry = entries[i];
    bool added = false;
    const std::uint32_t file = idOf(FileIds, entry.File, added);
    if (added) GroupsOfFile.emplace_back();
    const std::uint32_t key = idOf(KeyIds, entry.Key, added);
    if (added) KeyOfId.push_back(Texts.back());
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

void TBaselineRun::StartFile(const std::string& file) {
  CurrentPath = file;
  CurrentFile.reset();
  const auto found = FileIds.find(file);
  if (found == FileIds.end()) return;
  CurrentFile = found->second;
  for (const std::uint32_t group : GroupsOfFile[found->second]) {
    Groups[group].Left = Groups[group].Count;
  }
}

bool TBaselineRun::Take(TFindingKind kind, std::string_view key,
                        std::optional<std::uint32_t> lineHash) {
  if (Recording) Kept.push_back({CurrentPath, kind, std::string(key), lineHash});
  if (!CurrentFile) return false;
  const std::uint64_t hash = HashOf(*CurrentFile, kind, key, lineHash);
  if (!MayHave(hash)) return false;
  const std::int64_t group = Find(hash, *CurrentFile, kind, key, lineHash);
  if (group < 0) return false;
  std::uint32_t& left = Groups[static_cast<std::size_t>(group)].Left;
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
      entry.File = CurrentPath;
      entry.Kind = group.Kind;
      entry.Key = KeyOfId[group.Key];
      if (group.HasLineHash) entry.LineHash = group.LineHash;
      entry.SourceLine = GroupLines[group.First + i];
      unmatched.push_back(entry);
    }
  }
  std::sort(
      unmatched.begin(), unmatched.end(),
      [](const TBaselineEntry& a, const TBaselineEntry& b) { return a.SourceLine < b.SourceLine; });
  return unmatched;
}

}  // namespace kestrine
