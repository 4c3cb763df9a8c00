/*
 * Walks a JSON body once from front to back, keeping track of whether it stands inside a string,
 * and overwrites each escape of an unpaired UTF-16 half. EscapedUnit decodes an escape, the two
 * range tests class its unit, and ReplaceLoneSurrogateEscapes decides from them.
 */
#include "lsp/lone_surrogates.h"

#include <optional>
#include <string_view>

namespace kestrine {
namespace {

constexpr std::size_t kEscapeLength = 6;  // \uXXXX
constexpr std::string_view kReplacement = "\\ufffd";

std::optional<unsigned> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return std::nullopt;
}

// The UTF-16 unit of the \uXXXX escape at `at`, if one stands there whole.
std::optional<unsigned> EscapedUnit(std::string_view json, std::size_t at) {
  // The length test comes first, so looking for a partner after an escape that ends json gives
  // none and reads nothing past the end.
  if (at + kEscapeLength > json.size() || json[at] != '\\' || json[at + 1] != 'u') {
    return std::nullopt;
  }
  unsigned unit = 0;
  for (std::size_t i = 2; i < kEscapeLength; ++i) {
    const std::optional<unsigned> digit = HexDigit(json[at + i]);
    if (!digit) return std::nullopt;
    unit = unit * 16 + *digit;
  }
  return unit;
}

bool IsHighSurrogate(unsigned unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(unsigned unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

void ReplaceLoneSurrogateEscapes(std::string& json) {
  bool inString = false;
  for (std::size_t at = 0; at < json.size(); ++at) {
    // An escaped quote is skipped together with its backslash below, so a quote met here opens or
    // closes a string.
    if (json[at] == '"') {
      inString = !inString;
      continue;
    }
    if (!inString || json[at] != '\\') continue;
    const std::optional<unsigned> unit = EscapedUnit(json, at);
    if (!unit) {
      ++at;  // the escaped character, which may be a quote or a backslash
      continue;
    }
    if (IsHighSurrogate(*unit)) {
      const std::optional<unsigned> next = EscapedUnit(json, at + kEscapeLength);
      if (next && IsLowSurrogate(*next)) {
        at += 2 * kEscapeLength - 1;
        continue;
      }
    }
    if (IsHighSurrogate(*unit) || IsLowSurrogate(*unit)) {
      json.replace(at, kEscapeLength, kReplacement);
    }
    at += kEscapeLength - 1;
  }
}

}  // namespace kestrine
