#include "check/baseline.h"

#include <algorithm>
#include <tuple>

#include "check/finding_kinds.h"

namespace kestrine {
namespace {

constexpr std::string_view kHeader = "# kestrine-lint baseline 1";
constexpr std::string_view kHeaderStart = "# kestrine-lint baseline ";

void AppendField(std::string& out, std::string_view field) {
  for (const char c : field) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20) {
      constexpr char kDigits[] = "0123456789abcdef";
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    } else {
      out += c;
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

// What an entry is matched by: its kind, key and hash, in one string.
void MatchKey(std::string& out, TFindingKind kind, std::string_view key,
              const std::optional<std::uint32_t>& hash) {
  out.assign(KindRow(kind).Name);
  out += '\t';
  out += key;
  out += '\t';
  out += HashText(hash);
}

}  // namespace

std::vector<TBaselineEntry> ParseBaseline(const std::string& path, std::string_view bytes) {
  std::vector<TBaselineEntry> entries;
  std::int64_t lineNumber = 0;
  const auto fail = [&](const std::string& reason) {
    return TBaselineError(path + ":" + std::to_string(lineNumber) + ": " + reason);
  };
  bool headerSeen = false;
  for (std::size_t at = 0; at < bytes.size();) {
    ++lineNumber;
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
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
    std::vector<std::string_view> fields;
    for (std::size_t from = 0;;) {
      const std::size_t tab = line.find('\t', from);
      fields.push_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
      if (tab == std::string_view::npos) break;
      from = tab + 1;
    }
    if (fields.size() != 4) {
      throw fail("an entry is FILE, KIND, KEY and HASH separated by tabs; this line has " +
                 std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields"));
    }
    TBaselineEntry entry;
    entry.SourceLine = lineNumber;
    const auto file = ReadField(fields[0]);
    const auto key = ReadField(fields[2]);
    if (!file || !key) throw fail("a backslash starts neither \"\\\\\" nor \"\\xHH\"");
    if (file->empty()) throw fail("the file is empty");
    entry.File = *file;
    entry.Key = *key;
    const auto kind = FindingKindNamed(fields[1]);
    if (!kind) throw fail("unknown kind \"" + std::string(fields[1]) + "\"");
    entry.Kind = *kind;
    bool valid = false;
    entry.LineHash = ReadHash(fields[3], valid);
    if (!valid) {
      throw fail("the hash \"" + std::string(fields[3]) +
                 "\" is neither eight hex digits nor \"-\"");
    }
    entries.push_back(std::move(entry));
  }
  if (!headerSeen) {
    lineNumber = 1;
    throw fail("empty: a baseline's first line is \"" + std::string(kHeader) + "\"");
  }
  return entries;
}

std::string FormatBaseline(std::vector<TBaselineEntry> entries) {
  std::vector<std::string> lines;
  lines.reserve(entries.size());
  for (const TBaselineEntry& entry : entries) {
    std::string line;
    AppendField(line, entry.File);
    line += '\t';
    line += KindRow(entry.Kind).Name;
    line += '\t';
    AppendField(line, entry.Key);
    line += '\t';
    line += HashText(entry.LineHash);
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

TBaselineRun::TBaselineRun(std::vector<TBaselineEntry> accepted, bool recording)
    : Accepted(std::move(accepted)), Recording(recording) {
  for (std::size_t i = 0; i < Accepted.size(); ++i) ByFile[Accepted[i].File].push_back(i);
}

void TBaselineRun::StartFile(const std::string& file) {
  File = file;
  Open.clear();
  const auto found = ByFile.find(file);
  if (found == ByFile.end()) return;
  // Matched in file order: the first entry first.
  for (auto index = found->second.rbegin(); index != found->second.rend(); ++index) {
    const TBaselineEntry& entry = Accepted[*index];
    MatchKey(Scratch, entry.Kind, entry.Key, entry.LineHash);
    Open[Scratch].push_back(*index);
  }
}

bool TBaselineRun::Take(TFindingKind kind, std::string_view key,
                        std::optional<std::uint32_t> lineHash) {
  if (Recording) Recorded.push_back({File, kind, std::string(key), lineHash, 0});
  if (Open.empty()) return false;
  MatchKey(Scratch, kind, key, lineHash);
  const auto found = Open.find(Scratch);
  if (found == Open.end() || found->second.empty()) return false;
  found->second.pop_back();
  return true;
}

std::vector<const TBaselineEntry*> TBaselineRun::Unmatched() const {
  std::vector<const TBaselineEntry*> unmatched;
  for (const auto& [match, indexes] : Open) {
    for (const std::size_t index : indexes) unmatched.push_back(&Accepted[index]);
  }
  std::sort(unmatched.begin(), unmatched.end(),
            [](const TBaselineEntry* a, const TBaselineEntry* b) {
              return a->SourceLine < b->SourceLine;
            });
  return unmatched;
}

}  // namespace kestrine
