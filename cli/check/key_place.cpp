#include "check/key_place.h"

namespace kestrine {
namespace {

// How many kept bytes the decoder takes for a character that begins with lead.
std::size_t StepLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC0 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  return 4;
}

bool IsDropped(unsigned char byte) {
  return byte < 0x20;
}

}  // namespace

std::optional<TKeyPlace> KeyPlaceIn(std::string_view bytes, bool wholeLine) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (IsDropped(lead)) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    const std::size_t length = StepLength(lead);
    unsigned taken[4] = {lead, 0, 0, 0};
    std::size_t count = 1;
    for (++at; count < length && at < bytes.size(); ++at) {
      const auto byte = static_cast<unsigned char>(bytes[at]);
      if (!IsDropped(byte)) taken[count++] = byte;
    }
    // Continuation bytes past the end of the line read as 0; past the end of
    // a line's start, nothing is known.
    if (count < length && !wholeLine) return std::nullopt;
    unsigned unit = 0;
    if (length == 1) {
      unit = lead;
    } else if (length == 2) {
      unit = ((lead & 0x1Fu) << 6) | (taken[1] & 0x3Fu);
    } else if (length == 3) {
      unit = ((lead & 0x0Fu) << 12) | ((taken[1] & 0x3Fu) << 6) | (taken[2] & 0x3Fu);
    }
    if (unit == '=') return TKeyPlace{start, at};
  }
  return std::nullopt;
}

}  // namespace kestrine
