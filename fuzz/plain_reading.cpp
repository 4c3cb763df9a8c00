/*
 * Turns bytes into raw lines, a raw line into code units, and finished lines with a list of names
 * into five panes and their counts. The two line functions drop the same bytes, so the lines and
 * the unfinished rest together hold every kept byte. The check passes over the lines first,
 * marking names as found, and then over the names, because what is missing is known only after the
 * last line.
 */
#include "plain_reading.h"

#include <cstdint>
#include <cstdio>

namespace kestrine::fuzz {
namespace {

void AddLine(std::vector<TNarrowText>& pane, const TNarrowText& line) {
  pane.push_back(line);
}

TNarrowText Numbered(std::size_t number, const TNarrowText& text) {
  char prefix[32];
  // Numbers are padded to three places and grow beyond that: 7 gives "  7: ", 1000 gives "1000: ".
  std::snprintf(prefix, sizeof prefix, "%3llu: ", static_cast<unsigned long long>(number));
  return prefix + text;
}

struct TPlainItem {
  TNarrowText Name;
  bool Found = false;
  std::size_t LineIndex = 0;
};

}  // namespace

std::vector<std::string> PlainRawLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    // Only 0x0D ends a line; other bytes below 0x20 vanish, the line feed among them, so
    // "A\r\nB\r" gives "A" and "B".
    if (b == 0x0D) {
      lines.push_back(line);
      line.clear();
    } else if (b >= 0x20) {
      line.push_back(static_cast<char>(b));
    }
  }
  return lines;
}

std::string PlainUnfinishedLine(std::string_view bytes) {
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x0D) {
      line.clear();
    } else if (b >= 0x20) {
      line.push_back(static_cast<char>(b));
    }
  }
  return line;
}

std::u16string PlainDecode(std::string_view raw) {
  // The line, its terminating zero, and zeros after it for a sequence that
  // reaches past the end.
  std::vector<unsigned char> buffer(raw.begin(), raw.end());
  // A sequence may start at the last byte, index count - 1, and the loop reads two bytes further
  // whatever the lead is.
  buffer.resize(raw.size() + 3, 0);
  const std::size_t count = raw.size();
  std::u16string units;
  std::size_t i = 0;
  while (i < count) {
    const unsigned b0 = buffer[i];
    const unsigned b1 = buffer[i + 1];
    const unsigned b2 = buffer[i + 2];
    unsigned unit;
    if (b0 <= 0x7F) {
      unit = b0;
      i += 1;
    } else if (b0 >= 0xC0 && b0 <= 0xDF) {
      // The second byte is not checked, only masked: C3 41 gives 0xC0 | 0x01 = 0xC1, and the 41 is
      // used up.
      unit = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
      i += 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      unit = (((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F)) & 0xFFFF;
      i += 3;
    } else {
      // Bytes 80 to BF and F0 to FF give one question mark and skip four bytes whatever follows:
      // 80 41 42 43 44 reads as "?D". Near the end i may pass count, which just ends the loop.
      unit = 0x003F;
      i += 4;
    }
    // Zero arises from a real zero byte, from C0 80, or from a lone E0 at the end, filled up with
    // zeros.
    if (unit != 0) units.push_back(static_cast<char16_t>(unit));
  }
  return units;
}

TPlainCheck PlainCheck(const std::vector<TNarrowText>& lines,
                       const std::vector<TNarrowText>& names) {
  std::vector<TPlainItem> table;
  for (const TNarrowText& name : names) table.push_back(TPlainItem{name, false, 0});

  TPlainCheck check;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const TNarrowText& line = lines[index];
    AddLine(check.Source, Numbered(index + 1, line));

    // The semicolon counts only as the very first character; a line with a space before it is
    // searched for a key.
    if (!line.empty() && line[0] == ';') {
      ++check.NoKeyLines;
      continue;
    }
    std::size_t equals = 0;
    while (equals < line.size() && line[equals] != '=') ++equals;
    if (equals == line.size()) {
      ++check.NoKeyLines;
      continue;
    }
    // The first equals sign ends the key, so "A=B=C" has the key "A", and "=x" has an empty key
    // that is looked up like any other.
    const TNarrowText key = line.substr(0, equals);

    std::size_t entry = 0;
    while (entry < table.size() && table[entry].Name != key) ++entry;
    // The search stops at the first match, so a name listed twice has its second entry reported as
    // missing.
    if (entry == table.size()) {
      AddLine(check.Ignore, Numbered(index + 1, line));
      ++check.IgnoreLines;
    } else if (table[entry].Found) {
      char numbers[64];
      std::snprintf(numbers, sizeof numbers,
                    "%llu and %llu: ", static_cast<unsigned long long>(table[entry].LineIndex + 1),
                    static_cast<unsigned long long>(index + 1));
      AddLine(check.Duplicate, numbers + table[entry].Name + "=");
      ++check.DuplicateLines;
    } else {
      table[entry].Found = true;
      table[entry].LineIndex = index;
      AddLine(check.Conform, Numbered(index + 1, line));
      ++check.ConformLines;
    }
  }
  for (const TPlainItem& item : table) {
    // Recorded before the skip below, so the flags match the given names one for one, in order.
    check.NameFound.push_back(item.Found);
    if (item.Found) continue;
    AddLine(check.Missing, item.Name + "=");
    ++check.MissingNames;
  }
  return check;
}

}  // namespace kestrine::fuzz
