// The reader and decoder on raw bytes. The bytes are cut into lines in pieces
// of changing size, as blocks of a file arrive, and every step is held against
// the plain reading: the same raw lines, the same code units, the same narrow
// text. The same bytes also go straight to both text conversions.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "language_file_reader.h"
#include "line_splitter.h"
#include "narrow_text.h"
#include "plain_reading.h"
#include "utf8_check.h"
#include "utf8_decoder.h"

namespace kestrine::fuzz {
namespace {

std::size_t CarriageReturns(std::string_view bytes) {
  std::size_t count = 0;
  for (const char c : bytes) count += c == '\r';
  return count;
}

// The bytes fed to a splitter in pieces of 0 to 63 bytes, their sizes drawn
// from the bytes themselves so that each input always splits the same way.
std::vector<std::string> RawLinesInPieces(std::string_view bytes, std::string& unfinished) {
  TLineSplitter splitter;
  std::vector<std::string> lines;
  std::uint32_t state = 2166136261u ^ static_cast<std::uint32_t>(bytes.size());
  for (const char c : bytes.substr(0, 16))
    state = (state ^ static_cast<unsigned char>(c)) * 16777619u;
  std::size_t position = 0;
  while (position < bytes.size()) {
    state = state * 1103515245u + 12345u;
    const std::size_t piece = std::min<std::size_t>((state >> 16) % 64, bytes.size() - position);
    splitter.Feed(bytes.data() + position, piece,
                  [&](std::string_view raw) { lines.emplace_back(raw); });
    position += piece;
  }
  unfinished = splitter.Unfinished();
  return lines;
}

void CheckLine(const std::string& raw, const std::string& plainRaw, const TNarrowText& narrow) {
  FUZZ_CHECK(raw == plainRaw);
  for (const char c : raw) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);

  const std::u16string units = DecodeLine(raw);
  FUZZ_CHECK(units == PlainDecode(raw));
  FUZZ_CHECK(units.size() <= raw.size());
  for (const char16_t unit : units) FUZZ_CHECK(unit != 0);

  FUZZ_CHECK(narrow == NarrowFromUnits(units));
  FUZZ_CHECK(narrow.find('\0') == TNarrowText::npos);
  // Whatever the conversion made of the line, it reads back as text.
  const std::string shown = Utf8FromNarrow(narrow);
  FUZZ_CHECK(IsWellFormedUtf8(shown));
  FUZZ_CHECK(shown.find("\xEF\xBF\xBD") == std::string::npos ||
             std::u16string_view(units).find(u'\xFFFD') != std::u16string_view::npos);
}

void CheckReading(std::string_view bytes) {
  const std::vector<std::string> plainRaw = PlainRawLines(bytes);
  FUZZ_CHECK(plainRaw.size() == CarriageReturns(bytes));

  std::string unfinished;
  const std::vector<std::string> raw = RawLinesInPieces(bytes, unfinished);
  FUZZ_CHECK(raw.size() == plainRaw.size());
  FUZZ_CHECK(unfinished == PlainUnfinishedLine(bytes));

  std::vector<TNarrowText> lines;
  ReadLanguageBytes(bytes, [&](TNarrowText&& line) { lines.push_back(std::move(line)); });
  FUZZ_CHECK(lines.size() == plainRaw.size());

  for (std::size_t i = 0; i < raw.size(); ++i) CheckLine(raw[i], plainRaw[i], lines[i]);
}

// The same bytes as code units and as narrow text, straight into the
// conversions: neither may fail, and both give text that reads back.
void CheckConversions(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  const TNarrowText narrow = NarrowFromUnits(units);
  bool ascii = true;
  for (const char16_t unit : units) ascii = ascii && unit < 0x80;
  if (ascii) FUZZ_CHECK(narrow == TNarrowText(units.begin(), units.end()));
  FUZZ_CHECK(IsWellFormedUtf8(Utf8FromNarrow(narrow)));

  FUZZ_CHECK(IsWellFormedUtf8(Utf8FromNarrow(bytes)));
}

}  // namespace
}  // namespace kestrine::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kestrine::fuzz::CheckReading(bytes);
  kestrine::fuzz::CheckConversions(bytes);
  return 0;
}
