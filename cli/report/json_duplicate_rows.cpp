#include "report/json_duplicate_rows.h"

#include <charconv>
#include <string>

#include "pane_format.h"
#include "report/put_text.h"

namespace kestrine {
namespace {

// Numbers are kept as unsigned LEB128: seven bits a byte, low bits first, the
// high bit set on every byte but the last. The longest takes ten bytes.
constexpr std::size_t kNumberRoom = 10;

char* PutNumber(char* at, std::uint64_t value) {
  while (value >= 0x80) {
    *at++ = static_cast<char>(value | 0x80);
    value >>= 7;
  }
  *at++ = static_cast<char>(value);
  return at;
}

// The number at at, moving at past it; false when bytes end inside it.
bool GetNumber(std::string_view bytes, std::size_t& at, std::uint64_t& value) {
  value = 0;
  for (std::size_t i = at, shift = 0; i < bytes.size() && shift < 64; ++i, shift += 7) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if (byte < 0x80) {
      at = i + 1;
      return true;
    }
  }
  return false;
}

}  // namespace

void TJsonDuplicateRows::Add(std::int64_t firstLineNumber, std::int64_t lineNumber,
                             std::int64_t itemIndex) {
  char* at = Numbers.Room(3 * kNumberRoom);
  at = PutNumber(at, static_cast<std::uint64_t>(firstLineNumber));
  // Lines come in order: the step from the line before is a byte or two.
  at = PutNumber(
      at, static_cast<std::uint64_t>(lineNumber) - static_cast<std::uint64_t>(LastLineNumber));
  at = PutNumber(at, static_cast<std::uint64_t>(itemIndex));
  LastLineNumber = lineNumber;
  Numbers.Commit(at);
  Numbers.EndRecord();
}

void TJsonDuplicateRows::MoveTo(TOutputBuffer& out, const std::vector<std::string>& tails) {
  Numbers.Drain();
  out.Put('[');
  bool any = false;
  std::uint64_t lineNumber = 0;
  TLineNumbers lines;   // the rows' lines are close together: counted up
  std::string carried;  // a row cut off at the end of a block
  // A name's first line is the same in each of its rows: its digits are kept.
  struct TFirstDigits {
    std::uint64_t Number = 0;
    std::size_t Size = 0;  // no digits yet
    char Digits[24];
  };
  std::vector<TFirstDigits> firsts;
  Spill.MoveTo([&](std::string_view block) {
    std::string_view bytes = block;
    if (!carried.empty()) {
      carried.append(block);
      bytes = carried;
    }
    std::size_t at = 0;
    for (;;) {
      std::size_t next = at;
      std::uint64_t first = 0, step = 0, item = 0;
      if (!GetNumber(bytes, next, first) || !GetNumber(bytes, next, step) ||
          !GetNumber(bytes, next, item)) {
        break;
      }
      at = next;
      lineNumber += step;
      lines.Prefix(static_cast<std::int64_t>(lineNumber));
      if (item >= firsts.size()) firsts.resize(item + 1);
      TFirstDigits& digits = firsts[item];
      if (digits.Size == 0 || digits.Number != first) {
        digits.Number = first;
        const char* end = std::to_chars(digits.Digits, digits.Digits + sizeof digits.Digits,
                                        static_cast<std::int64_t>(first))
                              .ptr;
        digits.Size = static_cast<std::size_t>(end - digits.Digits);
      }
      TRowPrefix room;
      const std::string_view prefix =
          DuplicateLinePrefix(room, std::string_view(digits.Digits, digits.Size), lines.Digits());
      const std::string& rest = tails[item];
      char* row = out.Room(prefix.size() + rest.size() + 2);
      if (any) *row++ = ',';
      any = true;
      *row++ = '"';
      row = PutText(row, prefix);
      out.Commit(PutText(row, rest));
      out.EndRecord();
    }
    carried = std::string(bytes.substr(at));
  });
  out.Put(']');
  LastLineNumber = 0;
}

}  // namespace kestrine
