#include "check/quoted_text.h"

#include "utf8_encoder.h"

namespace kestrine {
namespace {

// Where a cut at most at bytes into utf8 falls: at a character's start.
std::size_t CutAt(std::string_view utf8, std::size_t bytes) {
  if (bytes >= utf8.size()) return utf8.size();
  while (bytes > 0 && (static_cast<unsigned char>(utf8[bytes]) & 0xC0) == 0x80) --bytes;
  return bytes;
}

}  // namespace

void TQuotedText::Add(std::string_view utf8) {
  Length += static_cast<std::int64_t>(utf8.size());
  // One byte past the bound is kept, to tell a text of exactly kQuotedBytes
  // from a longer one and to find where a character starts.
  if (Start.size() > kQuotedBytes) return;
  Start.append(utf8.substr(0, kQuotedBytes + 1 - Start.size()));
}

void TQuotedText::AddUnits(std::u16string_view units) {
  std::string utf8;
  for (const char16_t unit : units) {
    if (Start.size() > kQuotedBytes) {
      // Past the bound only the length counts.
      Length += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
      continue;
    }
    utf8.clear();
    AppendUtf8(utf8, unit);
    Add(utf8);
  }
}

TQuoted TQuotedText::Quoted() const {
  if (static_cast<std::size_t>(Length) <= kQuotedBytes) return TQuoted{Start};
  return TQuoted{std::string_view(Start).substr(0, CutAt(Start, kQuotedBytes)), true, Length};
}

TQuoted QuotedStart(std::string_view utf8) {
  if (utf8.size() <= kQuotedBytes) return TQuoted{utf8};
  return TQuoted{utf8.substr(0, CutAt(utf8, kQuotedBytes)), true,
                 static_cast<std::int64_t>(utf8.size())};
}

}  // namespace kestrine
