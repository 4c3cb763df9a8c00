// The narrow-text seam away from Windows: code page 932 converted exactly as
// Windows converts it, by the table taken from its own conversion
// (cp932_table.inc). A character the code page lacks becomes Windows' best
// fit, else "?"; so a file gives the same panes and the same results on every
// platform.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ascii.h"
#include "narrow_text.h"
#include "utf8_encoder.h"

namespace kestrine {
namespace {

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Short bytes kept in place: a narrow character (one or two bytes), or the
// UTF-8 of a few units.
struct TBytes {
  unsigned char Size = 0;
  char Bytes[7] = {};

  static TBytes Of(std::string_view text) {
    TBytes bytes;
    bytes.Size = static_cast<unsigned char>(text.copy(bytes.Bytes, sizeof bytes.Bytes));
    return bytes;
  }
  std::string_view View() const { return {Bytes, Size}; }
};

// A few UTF-16 units, as a row of the table gives them.
struct TUnits {
  constexpr TUnits() = default;
  constexpr TUnits(std::initializer_list<char16_t> units) {
    for (const char16_t unit : units) Units[Count++] = unit;
  }
  char16_t Units[2] = {};
  std::size_t Count = 0;
};

// The UTF-8 of UTF-16 units; a surrogate pair is one character.
std::string Utf8OfUnits(const TUnits& units) {
  std::string utf8;
  for (std::size_t i = 0; i < units.Count; ++i) {
    const char16_t unit = units.Units[i];
    if (IsHighSurrogate(unit) && i + 1 < units.Count && IsLowSurrogate(units.Units[i + 1])) {
      AppendUtf8(utf8, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (units.Units[++i] - 0xDC00));
    } else {
      AppendUtf8(utf8, unit);
    }
  }
  return utf8;
}

// The rows of cp932_table.inc, as constant data.
enum class TRowKind {
  ToNarrow,        // Unit to Bytes
  LoneSurrogate,   // a surrogate alone to Bytes
  SurrogatePair,   // a surrogate pair to Bytes
  LeadByte,        // Unit is a byte that starts a pair
  FromNarrow,      // Bytes (one or a pair) to Units
  UnreadablePair,  // a pair that no row names to Units
  LastLead,        // a lead byte that ends the text to Units
};

struct TRow {
  TRowKind Kind;
  char16_t Unit;
  std::string_view Bytes;
  TUnits Units;
};

#define KESTRINE_BYTES(bytes) std::string_view(bytes, sizeof(bytes) - 1)
#define KESTRINE_TO_NARROW(unit, bytes) {TRowKind::ToNarrow, unit, KESTRINE_BYTES(bytes), {}},
#define KESTRINE_LONE_SURROGATE_TO_NARROW(bytes) \
  {TRowKind::LoneSurrogate, 0, KESTRINE_BYTES(bytes), {}},
#define KESTRINE_SURROGATE_PAIR_TO_NARROW(bytes) \
  {TRowKind::SurrogatePair, 0, KESTRINE_BYTES(bytes), {}},
#define KESTRINE_LEAD_BYTE(byte) {TRowKind::LeadByte, byte, {}, {}},
#define KESTRINE_FROM_NARROW(bytes, ...) \
  {TRowKind::FromNarrow, 0, KESTRINE_BYTES(bytes), TUnits(__VA_ARGS__)},
#define KESTRINE_UNREADABLE_PAIR_FROM_NARROW(...) \
  {TRowKind::UnreadablePair, 0, {}, TUnits(__VA_ARGS__)},
#define KESTRINE_LAST_LEAD_FROM_NARROW(...) {TRowKind::LastLead, 0, {}, TUnits(__VA_ARGS__)},
constexpr TRow kRows[] = {
#include "cp932_table.inc"
};
#undef KESTRINE_BYTES
#undef KESTRINE_TO_NARROW
#undef KESTRINE_LONE_SURROGATE_TO_NARROW
#undef KESTRINE_SURROGATE_PAIR_TO_NARROW
#undef KESTRINE_LEAD_BYTE
#undef KESTRINE_FROM_NARROW
#undef KESTRINE_UNREADABLE_PAIR_FROM_NARROW
#undef KESTRINE_LAST_LEAD_FROM_NARROW

// Both directions of the code page, laid out from the rows once.
struct TCodePage {
  TCodePage() {
    for (std::size_t unit = 0; unit < 0x80; ++unit) {
      const char byte = static_cast<char>(unit);
      Narrow[unit] = TBytes::Of(std::string_view(&byte, 1));
    }
    for (std::size_t unit = 0x80; unit < Narrow.size(); ++unit) Narrow[unit] = TBytes::Of("?");
    for (std::size_t byte = 0; byte < 0x100; ++byte) {
      Single[byte] = TBytes::Of(Utf8OfUnits({static_cast<char16_t>(byte)}));
    }
    for (const TRow& row : kRows) Take(row);
  }

  void Take(const TRow& row) {
    switch (row.Kind) {
      case TRowKind::ToNarrow:
        Narrow[row.Unit] = TBytes::Of(row.Bytes);
        break;
      case TRowKind::LoneSurrogate:
        LoneSurrogate = TBytes::Of(row.Bytes);
        break;
      case TRowKind::SurrogatePair:
        SurrogatePair = TBytes::Of(row.Bytes);
        break;
      case TRowKind::LeadByte:
        Lead[row.Unit] = true;
        break;
      case TRowKind::FromNarrow: {
        const auto first = static_cast<unsigned char>(row.Bytes[0]);
        TBytes& entry =
            row.Bytes.size() == 1
                ? Single[first]
                : Pairs[std::size_t{first} << 8 | static_cast<unsigned char>(row.Bytes[1])];
        entry = TBytes::Of(Utf8OfUnits(row.Units));
        break;
      }
      case TRowKind::UnreadablePair:
        UnreadablePair = TBytes::Of(Utf8OfUnits(row.Units));
        break;
      case TRowKind::LastLead:
        LastLead = TBytes::Of(Utf8OfUnits(row.Units));
        break;
    }
  }

  std::vector<TBytes> Narrow = std::vector<TBytes>(0x10000);
  TBytes LoneSurrogate, SurrogatePair;
  bool Lead[0x100] = {};
  TBytes Single[0x100];
  std::vector<TBytes> Pairs = std::vector<TBytes>(0x10000);  // empty: no character
  TBytes UnreadablePair, LastLead;
};

const TCodePage& CodePage() {
  static const TCodePage codePage;
  return codePage;
}

}  // namespace

TNarrowText NarrowFromUnits(std::u16string_view units) {
  if (IsAscii(units)) return TNarrowText(units.begin(), units.end());
  const TCodePage& page = CodePage();
  TNarrowText out;
  out.reserve(units.size() * 2);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      out += page.SurrogatePair.View();
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      out += page.LoneSurrogate.View();
    } else {
      out += page.Narrow[unit].View();
    }
  }
  return out;
}

std::string Utf8FromNarrow(std::string_view narrow) {
  if (IsAscii(narrow)) return std::string(narrow);
  const TCodePage& page = CodePage();
  std::string out;
  out.reserve(narrow.size() + narrow.size() / 2);
  const auto* bytes = reinterpret_cast<const unsigned char*>(narrow.data());
  for (std::size_t i = 0; i < narrow.size(); ++i) {
    const unsigned char byte = bytes[i];
    if (!page.Lead[byte]) {
      out += page.Single[byte].View();
    } else if (i + 1 == narrow.size()) {
      out += page.LastLead.View();
    } else if (const TBytes& pair = page.Pairs[std::size_t{byte} << 8 | bytes[i + 1]];
               pair.Size > 0) {
      out += pair.View();
      ++i;
    } else {
      // A pair that makes no character is one default character.
      out += page.UnreadablePair.View();
      ++i;
    }
  }
  return out;
}

}  // namespace kestrine
