/*
 * Builds the line-number prefixes that stand before pane rows, and appends finished rows to a
 * narrow text. The free prefix functions write into a buffer the caller owns and return a view
 * into it, so the view holds only as long as that buffer is left alone. The duplicate overloads
 * turn one number at a time into digits and end in the one that copies bytes. TLineNumbers keeps
 * its own buffer between calls and edits the digits in place, so its next number overwrites the
 * view it gave before.
 */
#include "pane_format.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace kestrine {
namespace {

// The number at at, right-aligned in at least minimumWidth characters filled
// with blanks; the end of what was written. Written in place: only short
// numbers move to make room for their blanks.
char* PutNumber(char* at, std::int64_t number, std::size_t minimumWidth) {
  // Twenty characters hold any 64-bit number, the sign included, so the conversion cannot run out
  // of room.
  char* end = std::to_chars(at, at + 20, number).ptr;
  const auto width = static_cast<std::size_t>(end - at);
  if (width >= minimumWidth) return end;
  const std::size_t blanks = minimumWidth - width;
  // The old and new places can overlap, hence memmove: 42 has width 2 and moves one place right,
  // then one blank fills the gap.
  std::memmove(at + blanks, at, width);
  std::memset(at, ' ', blanks);
  return end + blanks;
}

}  // namespace

std::string_view NumberedLinePrefix(TRowPrefix& room, std::int64_t lineNumber) {
  char* end = PutNumber(room.data(), lineNumber, 3);
  *end++ = ':';
  *end++ = ' ';
  return std::string_view(room.data(), static_cast<std::size_t>(end - room.data()));
}

std::string_view DuplicateLinePrefix(TRowPrefix& room, std::int64_t firstLineNumber,
                                     std::int64_t lineNumber) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, lineNumber).ptr;
  return DuplicateLinePrefix(room, firstLineNumber,
                             std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

std::string_view DuplicateLinePrefix(TRowPrefix& room, std::int64_t firstLineNumber,
                                     std::string_view lineDigits) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, firstLineNumber).ptr;
  return DuplicateLinePrefix(room, std::string_view(digits, static_cast<std::size_t>(end - digits)),
                             lineDigits);
}

// At most 20 + 5 + 20 + 2 = 47 bytes are written, which fits the 56 of TRowPrefix; longer digits
// from a caller would break that, as nothing here checks them.
std::string_view DuplicateLinePrefix(TRowPrefix& room, std::string_view firstDigits,
                                     std::string_view lineDigits) {
  char* end = room.data();
  std::memcpy(end, firstDigits.data(), firstDigits.size());
  end += firstDigits.size();
  std::memcpy(end, " and ", 5);
  end += 5;
  std::memcpy(end, lineDigits.data(), lineDigits.size());
  end += lineDigits.size();
  *end++ = ':';
  *end++ = ' ';
  return std::string_view(room.data(), static_cast<std::size_t>(end - room.data()));
}

std::string_view TLineNumbers::NewPrefix(std::int64_t lineNumber) {
  // Counting up a few steps costs less than writing the number anew.
  constexpr std::int64_t kMostSteps = 16;
  // Current starts at -1, so the first call always takes the other branch, which lays out the
  // buffer that counting up relies on.
  if (Current >= 0 && lineNumber > Current && lineNumber - Current <= kMostSteps) {
    for (; Current < lineNumber; ++Current) {
      // Nines roll over to zeros; the digit before them, or a new one, counts
      // up.
      std::size_t at = kEnd;
      while (at > Start && Text[at - 1] == '9') Text[--at] = '0';
      // Every digit was a nine: 99 has become 00, and a 1 put before it makes 100. With 129 the
      // loop stops at the 2, which becomes 3.
      if (at == Start) {
        Text[--Start] = '1';
      } else {
        ++Text[at - 1];
      }
    }
  } else {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, lineNumber).ptr;
    const auto width = static_cast<std::size_t>(end - digits);
    // Clears digits left by a longer number, which would otherwise show in the padding of a short
    // one.
    Text.fill(' ');
    Start = kEnd - width;
    std::memcpy(Text.data() + Start, digits, width);
    Text[kEnd] = ':';
    Text[kEnd + 1] = ' ';
  }
  Current = lineNumber;
  return Shown();
}

void AppendNumberedLine(TNarrowText& out, std::int64_t lineNumber, std::string_view text) {
  TRowPrefix room;
  out += NumberedLinePrefix(room, lineNumber);
  out += text;
}

void AppendDuplicateLine(TNarrowText& out, std::int64_t firstLineNumber, std::int64_t lineNumber,
                         std::string_view name) {
  TRowPrefix room;
  out += DuplicateLinePrefix(room, firstLineNumber, lineNumber);
  out += name;
  out += '=';
}

void AppendMissingLine(TNarrowText& out, std::string_view name) {
  out += name;
  out += '=';
}

}  // namespace kestrine
