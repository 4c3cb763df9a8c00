#include "pane_format.h"

#include <charconv>
#include <cstring>

namespace kestrine {
namespace {

// The number at at, right-aligned in at least minimumWidth characters filled
// with blanks; the end of what was written.
char* PutNumber(char* at, std::int64_t number, std::size_t minimumWidth) {
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, number);
  const auto width = static_cast<std::size_t>(written.ptr - digits);
  for (; width < minimumWidth; --minimumWidth) *at++ = ' ';
  std::memcpy(at, digits, width);
  return at + width;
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
  char* end = PutNumber(room.data(), firstLineNumber, 0);
  std::memcpy(end, " and ", 5);
  end = PutNumber(end + 5, lineNumber, 0);
  *end++ = ':';
  *end++ = ' ';
  return std::string_view(room.data(), static_cast<std::size_t>(end - room.data()));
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

std::string ErrorBoxText(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

}  // namespace kestrine
