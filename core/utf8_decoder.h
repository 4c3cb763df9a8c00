#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrine {

// A byte that continues a UTF-8 character: 0x80-0xBF.
inline bool IsUtf8Continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// How many bytes the decoder takes for a character that begins with lead: one
// below 0x80, two from 0xC0 to 0xDF, three from 0xE0 to 0xEF, else four.
inline std::size_t Utf8StepLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC0 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  return 4;
}

// The unit a step of that length decodes to from its bytes (0 past the end of
// the line): only the low six bits of a continuation byte count; a step of
// four is "?".
inline char16_t Utf8StepUnit(std::size_t length, unsigned lead, unsigned second, unsigned third) {
  if (length == 1) return static_cast<char16_t>(lead);
  if (length == 2) return static_cast<char16_t>(((lead & 0x1Fu) << 6) | (second & 0x3Fu));
  if (length == 3) {
    return static_cast<char16_t>(((lead & 0x0Fu) << 12) | ((second & 0x3Fu) << 6) |
                                 (third & 0x3Fu));
  }
  return u'?';
}

// Decodes one raw line, read as UTF-8, into 16-bit code units.
//
// A lead byte 0x00-0x7F is one unit; 0xC0-0xDF takes one continuation byte and
// 0xE0-0xEF two, of which only the low six bits count: continuation bytes are
// not checked and overlong forms are accepted. Any other lead byte (a stray
// continuation byte 0x80-0xBF, or 0xF0-0xFF, four-byte sequences included)
// gives one "?" and swallows the three bytes after it. Continuation bytes past
// the end of the line read as 0, and the sequence still ends the line. A unit
// of 0 (only an overlong form makes one) is dropped.
std::u16string DecodeLine(std::string_view raw);

// The same into units, emptied first, so that a caller decoding line after line
// reuses one buffer.
void DecodeLineInto(std::string_view raw, std::u16string& units);

// For a line decoded a part at a time: decodes into units (emptied first) the
// characters that lie whole in raw, and returns how many bytes they take. The
// bytes after them begin a character that the next part ends; the line's last
// part is decoded by DecodeLineInto.
std::size_t DecodeWholeCharactersInto(std::string_view raw, std::u16string& units);

}  // namespace kestrine
