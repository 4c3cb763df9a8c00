#include "check/key_place.h"

#include "utf8_decoder.h"

namespace kestrine {
namespace {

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
    const std::size_t length = Utf8StepLength(lead);
    unsigned taken[4] = {lead, 0, 0, 0};
    std::size_t count = 1;
    for (++at; count < length && at < bytes.size(); ++at) {
      const auto byte = static_cast<unsigned char>(bytes[at]);
      if (!IsDropped(byte)) taken[count++] = byte;
    }
    // Continuation bytes past the end of the line read as 0; past the end of
    // a line's start, nothing is known.
    if (count < length && !wholeLine) return std::nullopt;
    if (Utf8StepUnit(length, lead, taken[1], taken[2]) == u'=') return TKeyPlace{start, at};
  }
  return std::nullopt;
}

}  // namespace kestrine
