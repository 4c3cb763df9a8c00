#include "report/json_writer.h"

#include <rapidjson/stringbuffer.h>

#include "ascii.h"
#include "utf8_decoder.h"

namespace kestrine {
namespace {

// Length of the well-formed UTF-8 character at the start of bytes, or 0.
std::size_t CharacterLength(std::string_view bytes) {
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byteAt(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() < length || byteAt(1) < low || byteAt(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsUtf8Continuation(byteAt(i))) return 0;
  }
  return length;
}

}  // namespace

std::string ValidUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  std::string valid;
  valid.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t length = CharacterLength(bytes);
    if (length == 0) {
      valid += "\xEF\xBF\xBD";
      bytes.remove_prefix(1);
    } else {
      valid.append(bytes.substr(0, length));
      bytes.remove_prefix(length);
    }
  }
  return valid;
}

void AppendJsonEscaped(TOutputBuffer& out, std::string_view utf8) {
  if (FirstJsonEscape(utf8) == utf8.size()) return out.Append(utf8);
  rapidjson::StringBuffer escaped;
  rapidjson::Writer<rapidjson::StringBuffer> writer(escaped);
  writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
  // Without the quotes the writer puts around it.
  out.Append(std::string_view(escaped.GetString() + 1, escaped.GetSize() - 2));
}

}  // namespace kestrine
