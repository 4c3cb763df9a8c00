/*
 * Makes text fit to stand in a JSON string: ValidUtf8 repairs stray bytes, and the escaping
 * functions, which expect UTF-8, call on RapidJSON only when a scan finds something to escape.
 */
#include "report/json_writer.h"

#include <rapidjson/stringbuffer.h>

#include "ascii.h"
#include "byte_scan.h"
#include "utf8_character.h"

namespace kestrine {
std::string ValidUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  std::string valid;
  // A first guess, not a bound: each bad byte grows to three.
  valid.reserve(bytes.size());
  while (!bytes.empty()) {
    const auto character = Utf8CharacterAt(bytes, 0);
    if (!character) {
      valid += "\xEF\xBF\xBD";
      // Only one byte is skipped, so a good character right after a bad byte is kept.
      bytes.remove_prefix(1);
    } else {
      valid.append(bytes.substr(0, character->Length));
      bytes.remove_prefix(character->Length);
    }
  }
  return valid;
}

std::string JsonEscaped(std::string_view utf8) {
  if (FirstJsonEscape(utf8) == utf8.size()) return std::string(utf8);
  rapidjson::StringBuffer escaped;
  rapidjson::Writer<rapidjson::StringBuffer> writer(escaped);
  writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
  // Without the quotes the writer puts around it.
  return std::string(escaped.GetString() + 1, escaped.GetSize() - 2);
}

void AppendJsonEscaped(TOutputBuffer& out, std::string_view utf8) {
  // Plain text goes straight to the buffer, without a temporary string.
  if (FirstJsonEscape(utf8) == utf8.size()) return out.Append(utf8);
  out.Append(JsonEscaped(utf8));
}

}  // namespace kestrine
