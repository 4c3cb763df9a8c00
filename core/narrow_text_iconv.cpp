// The narrow-text seam on glibc: iconv to and from CP932.
#include "narrow_text.h"

#include "ascii.h"

#include <iconv.h>
#include <locale.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrine {
namespace {

bool IsAscii(const char16_t* units, std::size_t count) {
  char16_t any = 0;
  for (std::size_t i = 0; i < count; ++i) any |= units[i];
  return any < 0x80;
}

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The buffer through which the tables write a converted text.
constexpr std::size_t kChunkSize = 4096;

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// One conversion direction, opened once. Transliteration tables come from the
// thread's locale, so each call pins a fixed one: the same text then converts
// the same way in the window (which adopts the user's locale) and everywhere else.
class TConverter {
 public:
  TConverter(const char* to, const char* from) : Handle(iconv_open(to, from)) {
    if (Handle == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("Cannot convert from ") + from + " to " + to +
                               ": the system has no such converter");
    }
  }
  ~TConverter() { iconv_close(Handle); }
  TConverter(const TConverter&) = delete;
  TConverter& operator=(const TConverter&) = delete;

  // Converts as much of [in, in + inLeft) as it can, appending to out. Returns 0
  // when all was converted, else the errno that stopped it, with in/inLeft at
  // the unconverted rest.
  int Convert(const char*& in, std::size_t& inLeft, std::string& out) {
    iconv(Handle, nullptr, nullptr, nullptr, nullptr);
    char chunk[4096];
    while (inLeft > 0) {
      char* outPtr = chunk;
      std::size_t outLeft = sizeof chunk;
      char* inPtr = const_cast<char*>(in);
      const std::size_t result = iconv(Handle, &inPtr, &inLeft, &outPtr, &outLeft);
      const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
      in = inPtr;
      out.append(chunk, static_cast<std::size_t>(outPtr - chunk));
      if (error != 0 && error != E2BIG) return error;
    }
    char* outPtr = chunk;
    std::size_t outLeft = sizeof chunk;
    iconv(Handle, nullptr, nullptr, &outPtr, &outLeft);
    out.append(chunk, static_cast<std::size_t>(outPtr - chunk));
    return 0;
  }

 private:
  iconv_t Handle;
};

class TPinnedLocale {
 public:
  TPinnedLocale() : Previous(uselocale(Locale())) {}
  ~TPinnedLocale() { uselocale(Previous); }
  TPinnedLocale(const TPinnedLocale&) = delete;
  TPinnedLocale& operator=(const TPinnedLocale&) = delete;

 private:
  static locale_t Locale() {
    static const locale_t Pinned = [] {
      locale_t utf8 = newlocale(LC_ALL_MASK, "C.UTF-8", nullptr);
      return utf8 != nullptr ? utf8 : newlocale(LC_ALL_MASK, "C", nullptr);
    }();
    return Pinned;
  }
  locale_t Previous;
};

constexpr const char* kUnitsEncoding =
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    "UTF-16LE";
#else
    "UTF-16BE";
#endif

TConverter& ExactToNarrow() {
  thread_local TConverter converter("CP932", kUnitsEncoding);
  return converter;
}

TConverter& BestMatchToNarrow() {
  thread_local TConverter converter("CP932//TRANSLIT", kUnitsEncoding);
  return converter;
}

TConverter& NarrowToUtf8() {
  thread_local TConverter converter("UTF-8", "CP932");
  return converter;
}

// One character the code page lacks: the converter's best match, else "?".
// A match that is empty (as for a byte-order mark) would silently drop the
// character, so it counts as none.
void AppendBestMatch(const char16_t* character, std::size_t unitCount, TNarrowText& out) {
  const char* in = reinterpret_cast<const char*>(character);
  std::size_t inLeft = unitCount * sizeof(char16_t);
  std::string match;
  if (BestMatchToNarrow().Convert(in, inLeft, match) == 0 && !match.empty()) {
    out += match;
  } else {
    out += '?';
  }
}

// The whole text through the converter, character by character where it has
// no exact match.
TNarrowText NarrowByConverter(std::u16string_view units) {
  TPinnedLocale pinned;
  TNarrowText out;
  out.reserve(units.size() * 2);
  const char16_t* const first = units.data();
  const char16_t* const last = first + units.size();
  const char* in = reinterpret_cast<const char*>(first);
  std::size_t inLeft = units.size() * sizeof(char16_t);
  while (inLeft > 0) {
    if (ExactToNarrow().Convert(in, inLeft, out) == 0) break;
    const char16_t* stuck = first + (reinterpret_cast<const char16_t*>(in) - first);
    std::size_t width = 1;
    if (IsHighSurrogate(*stuck) && stuck + 1 < last && IsLowSurrogate(stuck[1])) width = 2;
    if (width == 1 && (IsHighSurrogate(*stuck) || IsLowSurrogate(*stuck))) {
      out += '?';
    } else {
      AppendBestMatch(stuck, width, out);
    }
    in += width * sizeof(char16_t);
    inLeft -= width * sizeof(char16_t);
  }
  return out;
}

// The narrow text of every code unit outside the surrogates, learned from the
// converter the first time the unit is met. The code page keeps no state from
// one character to the next, so a text converts to the narrow texts of its
// units laid end to end: one table look-up per character instead of a trip
// through the converter per line.
class TUnitTable {
 public:
  // The narrow text of units, which hold no surrogate; nothing when a unit's
  // narrow text is too long to keep, so that the caller asks the converter.
  std::optional<TNarrowText> Narrow(std::u16string_view units) {
    TNarrowText text;
    // Written through a small buffer, so that a long text needs no second
    // buffer of its size; a line fits the buffer and makes one allocation.
    char chunk[kChunkSize];
    char* out = chunk;
    // Past this, one more entry's bytes (padding included) might not fit.
    const char* const full = chunk + sizeof chunk - sizeof(TEntry::Bytes);
    // A local copy: the bytes written through out could alias the member,
    // which would have it read again for every character.
    TEntry* const entries = Entries.data();
    for (const char16_t unit : units) {
      if (out > full) {
        text.append(chunk, static_cast<std::size_t>(out - chunk));
        out = chunk;
      }
      if (unit < 0x80) {
        *out++ = static_cast<char>(unit);
        continue;
      }
      TEntry& entry = entries[unit];
      if (entry.Size == kUnknown) Learn(unit, entry);
      if (entry.Size == kTooLong) return std::nullopt;
      std::memcpy(out, entry.Bytes, sizeof entry.Bytes);
      out += entry.Size;
    }
    text.append(chunk, static_cast<std::size_t>(out - chunk));
    return text;
  }

 private:
  static constexpr unsigned char kUnknown = 0xFF;
  static constexpr unsigned char kTooLong = 0xFE;
  struct TEntry {
    unsigned char Size = kUnknown;
    char Bytes[7] = {};
  };

  static void Learn(char16_t unit, TEntry& entry) {
    const TNarrowText narrow = NarrowByConverter(std::u16string_view(&unit, 1));
    if (narrow.size() > sizeof entry.Bytes) {
      entry.Size = kTooLong;
      return;
    }
    narrow.copy(entry.Bytes, narrow.size());
    entry.Size = static_cast<unsigned char>(narrow.size());
  }

  std::vector<TEntry> Entries = std::vector<TEntry>(0x10000);
};

// The whole text through the converter. A byte it cannot read (only text that
// did not come from this program has one) shows as the replacement character
// rather than lose the rest.
std::string Utf8ByConverter(std::string_view narrow) {
  std::string out;
  out.reserve(narrow.size() * 3 / 2);
  const char* in = narrow.data();
  std::size_t inLeft = narrow.size();
  while (inLeft > 0) {
    if (NarrowToUtf8().Convert(in, inLeft, out) == 0) break;
    out += kReplacement;
    ++in;
    --inLeft;
  }
  return out;
}

// The UTF-8 of every narrow character, learned from the converter the first
// time it is met: a byte alone, or a lead byte with the byte after it. As the
// other way round, the code page keeps no state between characters, so a text
// converts to its characters' UTF-8 laid end to end.
class TNarrowCharTable {
 public:
  // The UTF-8 of narrow; nothing when the converter answered one of its
  // characters in a way the table does not keep, so that the caller asks it.
  std::optional<std::string> Utf8(std::string_view narrow) {
    std::string text;
    // Enough for Japanese text (two bytes in, three out) without growing a
    // pane's whole text again and again.
    text.reserve(narrow.size() + narrow.size() / 2);
    // Written through a small buffer, as in TUnitTable.
    char chunk[kChunkSize];
    char* out = chunk;
    const char* const full = chunk + sizeof chunk - sizeof(TEntry::Bytes);
    const auto* bytes = reinterpret_cast<const unsigned char*>(narrow.data());
    const std::size_t count = narrow.size();
    // Local copies, as in TUnitTable.
    TEntry* const single = Single;
    TEntry* const pairs = Pairs.data();
    std::size_t i = 0;
    while (i < count) {
      if (out > full) {
        text.append(chunk, static_cast<std::size_t>(out - chunk));
        out = chunk;
      }
      const TEntry* entry = &Known(single[bytes[i]], narrow.data() + i, 1);
      std::size_t step = 1;
      if (entry->Size == kLead && i + 1 < count) {
        entry = &Known(pairs[bytes[i] << 8 | bytes[i + 1]], narrow.data() + i, 2);
        step = 2;
      }
      if (entry->Size == kTooLong) return std::nullopt;
      if (entry->Size == kLead || entry->Size == kUnreadable) {
        entry = &ReplacementEntry;  // the byte alone, as the converter skips it
        step = 1;
      }
      std::memcpy(out, entry->Bytes, sizeof entry->Bytes);
      out += entry->Size;
      i += step;
    }
    text.append(chunk, static_cast<std::size_t>(out - chunk));
    return text;
  }

 private:
  static constexpr unsigned char kUnknown = 0xFF;
  static constexpr unsigned char kTooLong = 0xFE;
  static constexpr unsigned char kLead = 0xFD;        // needs the byte after it
  static constexpr unsigned char kUnreadable = 0xFC;  // the converter stops at it
  struct TEntry {
    unsigned char Size = kUnknown;
    char Bytes[7] = {};
  };

  static const TEntry& Known(TEntry& entry, const char* character, std::size_t size) {
    if (entry.Size == kUnknown) Learn(entry, character, size);
    return entry;
  }

  static void Learn(TEntry& entry, const char* character, std::size_t size) {
    const char* in = character;
    std::size_t inLeft = size;
    std::string utf8;
    const int error = NarrowToUtf8().Convert(in, inLeft, utf8);
    if (error == 0 && utf8.size() <= sizeof entry.Bytes) {
      utf8.copy(entry.Bytes, utf8.size());
      entry.Size = static_cast<unsigned char>(utf8.size());
    } else if (error == EINVAL && size == 1) {
      entry.Size = kLead;
    } else if (error != 0 && inLeft == size) {
      entry.Size = kUnreadable;
    } else {
      entry.Size = kTooLong;
    }
  }

  static inline const TEntry ReplacementEntry = {3, "\xEF\xBF\xBD"};
  TEntry Single[0x100];
  std::vector<TEntry> Pairs = std::vector<TEntry>(0x10000);
};

}  // namespace

TNarrowText NarrowFromUnits(std::u16string_view units) {
  if (IsAscii(units.data(), units.size())) return TNarrowText(units.begin(), units.end());
  // A surrogate may pair with its neighbour, so such a text goes whole through
  // the converter.
  for (const char16_t unit : units) {
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) return NarrowByConverter(units);
  }
  thread_local TUnitTable table;
  if (auto narrow = table.Narrow(units)) return std::move(*narrow);
  return NarrowByConverter(units);
}

std::string Utf8FromNarrow(std::string_view narrow) {
  if (IsAscii(narrow)) return std::string(narrow);
  thread_local TNarrowCharTable table;
  if (auto utf8 = table.Utf8(narrow)) return std::move(*utf8);
  return Utf8ByConverter(narrow);
}

}  // namespace kestrine
