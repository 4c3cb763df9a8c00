#include "lsp/message_reader.h"

#include <algorithm>
#include <cstring>

#include <optional>
#include <string_view>

namespace kestrine {
namespace {

// "Content-Length: 42": the value of a header line whose name is
// Content-Length (in any case), or none. What stands before the name is
// passed over: after a body shorter than its Content-Length said, the rest of
// the body runs into the next header's first line, which is found again so.
std::optional<std::string_view> ContentLengthValue(std::string_view line) {
  constexpr std::string_view kName = "content-length:";
  std::string lower(line);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const std::size_t at = lower.rfind(kName);
  if (at == std::string::npos) return std::nullopt;
  std::string_view value = line.substr(at + kName.size());
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  return value;
}

// The length a value gives, if it is a plain decimal number that fits.
std::optional<std::size_t> LengthOf(std::string_view digits) {
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  std::size_t length = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  return length;
}

}  // namespace

bool TMessageReader::Fill() {
  if (Start > 0 && Start >= Held.size() / 2) {
    Held.erase(0, Start);
    Start = 0;
  }
  const std::size_t had = Held.size();
  Held.resize(had + kBlock);
  const std::size_t got = Source(Held.data() + had, kBlock);
  Held.resize(had + got);
  return got > 0;
}

bool TMessageReader::NextHeaderLine(std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  for (;;) {
    const char* begin = Held.data() + Start;
    const char* end = Held.data() + Held.size();
    const char* newline = std::find(begin, end, '\n');
    const std::size_t room = kLongestHeaderLine - std::min(line.size(), kLongestHeaderLine);
    const auto taken = static_cast<std::size_t>(newline - begin);
    if (taken > room) tooLong = true;
    line.append(begin, std::min(taken, room));
    Start += taken;
    if (newline != end) {
      ++Start;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    if (!Fill()) return false;
  }
}

bool TMessageReader::ConsumeBody(std::size_t count, std::string* body) {
  for (;;) {
    const std::size_t part = std::min(count, Held.size() - Start);
    if (body) body->append(Held, Start, part);
    Start += part;
    count -= part;
    if (count == 0) return true;
    if (!Fill()) return false;
  }
}

TMessage TMessageReader::Next() {
  TMessage message;
  std::optional<std::size_t> length;
  std::string line;
  bool lines = false, tooLong = false, lineTooLong = false, badLength = false;
  for (;;) {
    if (!NextHeaderLine(line, lineTooLong)) return message;
    tooLong = tooLong || lineTooLong;
    if (line.empty() && !lineTooLong) {
      // Blank lines before any header are passed over: some clients end a
      // body with a line end of their own.
      if (lines) break;
      continue;
    }
    lines = true;
    if (const auto value = ContentLengthValue(line)) {
      length = LengthOf(*value);
      badLength = !length;
    }
  }
  if (tooLong || badLength || !length) {
    message.Status = TMessageStatus::BadHeader;
    message.Problem = tooLong     ? "a header line is longer than 1024 bytes"
                      : badLength ? "Content-Length is not a number of bytes"
                                  : "the header has no Content-Length";
    return message;
  }
  if (*length > LargestBody) {
    if (!ConsumeBody(*length, nullptr)) return message;
    message.Status = TMessageStatus::TooLarge;
    message.Problem = "a message of " + std::to_string(*length) + " bytes is larger than the " +
                      std::to_string(LargestBody) + " this server takes";
    return message;
  }
  message.Body.reserve(*length);
  if (!ConsumeBody(*length, &message.Body)) {
    message.Body.clear();
    return message;
  }
  message.Status = TMessageStatus::Body;
  return message;
}

}  // namespace kestrine
