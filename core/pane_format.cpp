#include "pane_format.h"

#include <charconv>

namespace kestrine {
namespace {

void AppendNumber(TNarrowText& out, std::int64_t number, std::size_t minimumWidth) {
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, number);
  const auto width = static_cast<std::size_t>(written.ptr - digits);
  if (width < minimumWidth) out.append(minimumWidth - width, ' ');
  out.append(digits, width);
}

}  // namespace

void AppendNumberedLine(TNarrowText& out, std::int64_t lineNumber, std::string_view text) {
  AppendNumber(out, lineNumber, 3);
  out += ": ";
  out += text;
}

void AppendDuplicateLine(TNarrowText& out, std::int64_t firstLineNumber, std::int64_t lineNumber,
                         std::string_view name) {
  AppendNumber(out, firstLineNumber, 0);
  out += " and ";
  AppendNumber(out, lineNumber, 0);
  out += ": ";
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
