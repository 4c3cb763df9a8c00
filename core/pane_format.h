// How lines are written into the panes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "narrow_text.h"

namespace kestrine {

// Room for the beginning of any row, as the functions below hand it out.
using TRowPrefix = std::array<char, 56>;

// What AppendNumberedLine puts before the text ("  7: "), in room.
std::string_view NumberedLinePrefix(TRowPrefix& room, std::int64_t lineNumber);

// What AppendDuplicateLine puts before the name ("3 and 10: "), in room.
std::string_view DuplicateLinePrefix(TRowPrefix& room, std::int64_t firstLineNumber,
                                     std::int64_t lineNumber);
// The same, with the line numbers given as their digits (at most 20 each).
std::string_view DuplicateLinePrefix(TRowPrefix& room, std::int64_t firstLineNumber,
                                     std::string_view lineDigits);
std::string_view DuplicateLinePrefix(TRowPrefix& room, std::string_view firstDigits,
                                     std::string_view lineDigits);

// The numbers of rows written line after line: a number is counted up from
// the one before when it is a few lines further, not written anew.
class TLineNumbers {
 public:
  // Makes lineNumber the current number; returns NumberedLinePrefix's text
  // for it.
  std::string_view Prefix(std::int64_t lineNumber) {
    // Most often the next number, whose last digit only counts up.
    if (Current >= 0 && lineNumber > Current && lineNumber - Current == 1 &&
        Text[kEnd - 1] != '9') {
      ++Text[kEnd - 1];
      Current = lineNumber;
      return Shown();
    }
    return NewPrefix(lineNumber);
  }
  // The current number and its digits.
  std::int64_t Number() const { return Current; }
  std::string_view Digits() const { return std::string_view(Text.data() + Start, kEnd - Start); }

 private:
  std::string_view NewPrefix(std::int64_t lineNumber);
  // Short numbers stand right-aligned in three characters; the room before
  // the digits is always blank.
  std::string_view Shown() const {
    const std::size_t from = Start < kEnd - 3 ? Start : kEnd - 3;
    return std::string_view(Text.data() + from, kEnd + 2 - from);
  }

  static constexpr std::size_t kEnd = 24;  // where the digits end and ": " begins
  std::array<char, kEnd + 2> Text{};
  std::size_t Start = kEnd;
  std::int64_t Current = -1;
};

// A number right-aligned in at least three characters, filled with blanks, then
// ": " and the text: line 7 is "  7: text", line 1000 "1000: text".
void AppendNumberedLine(TNarrowText& out, std::int64_t lineNumber, std::string_view text);

// "3 and 10: Name=" for a name first given on line 3 and again on line 10.
void AppendDuplicateLine(TNarrowText& out, std::int64_t firstLineNumber, std::int64_t lineNumber,
                         std::string_view name);

// "Name=" for a name that no line gives.
void AppendMissingLine(TNarrowText& out, std::string_view name);

}  // namespace kestrine
