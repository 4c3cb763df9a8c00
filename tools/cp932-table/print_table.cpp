// Prints, as C++ rows, how the system converts between UTF-16 and code page
// 932 with no flags: every UTF-16 unit to narrow bytes (WideCharToMultiByte),
// and every narrow character back (MultiByteToWideChar). Built with MinGW-w64
// and run on Windows, or under Wine with code page 932, by tools/cp932-table/generate.
//
// Rows are left out where the rule of the reader of the table gives the same:
//   - a unit below 0x80 that is itself, and a unit that becomes "?";
//   - a single byte that is itself, and a byte pair that the system cannot
//     read and turns into what the fixed row for such a pair says.
// Fixed rows say what a surrogate, alone and in a pair, becomes, and a lead
// byte at the end of a text.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace {

constexpr UINT kCodePage = 932;

std::string Narrow(const wchar_t* units, int count) {
  char bytes[16];
  const int size =
      WideCharToMultiByte(kCodePage, 0, units, count, bytes, sizeof bytes, nullptr, nullptr);
  return std::string(bytes, size > 0 ? static_cast<std::size_t>(size) : 0);
}

// The units of bytes; empty when the system finds them no valid character.
std::wstring Wide(const char* bytes, int count, DWORD flags) {
  wchar_t units[16];
  const int size = MultiByteToWideChar(kCodePage, flags, bytes, count, units, 16);
  return std::wstring(units, size > 0 ? static_cast<std::size_t>(size) : 0);
}

std::string CString(const std::string& bytes) {
  std::string text = "\"";
  for (const char c : bytes) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
    text += escape;
  }
  return text + "\"";
}

std::string UnitList(const std::wstring& units) {
  std::string text = "{";
  for (std::size_t i = 0; i < units.size(); ++i) {
    char unit[16];
    std::snprintf(unit, sizeof unit, "%s0x%04X", i > 0 ? ", " : "",
                  static_cast<unsigned>(units[i]));
    text += unit;
  }
  return text + "}";
}

}  // namespace

int main() {
  _setmode(_fileno(stdout), _O_BINARY);
  std::printf("// UTF-16 unit to narrow bytes.\n");
  for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    const wchar_t wide = static_cast<wchar_t>(unit);
    const std::string narrow = Narrow(&wide, 1);
    if (unit < 0x80 && narrow == std::string(1, static_cast<char>(unit))) continue;
    if (unit != '?' && narrow == "?") continue;
    std::printf("KESTRINE_TO_NARROW(0x%04X, %s)\n", unit, CString(narrow).c_str());
  }
  const wchar_t lone[] = {0xD800}, pair[] = {0xD83D, 0xDE00};
  std::printf("KESTRINE_LONE_SURROGATE_TO_NARROW(%s)\n", CString(Narrow(lone, 1)).c_str());
  std::printf("KESTRINE_SURROGATE_PAIR_TO_NARROW(%s)\n", CString(Narrow(pair, 2)).c_str());

  std::printf("// Narrow character to UTF-16 units.\n");
  for (unsigned lead = 0; lead <= 0xFF; ++lead) {
    if (IsDBCSLeadByteEx(kCodePage, static_cast<BYTE>(lead))) {
      std::printf("KESTRINE_LEAD_BYTE(0x%02X)\n", lead);
    }
  }
  // What the system makes of a lead byte and a byte after it with which it
  // makes no character, and of a lead byte that ends the text.
  const char unreadable[] = {'\x81', '\x20'}, last[] = {'\x81'};
  const std::wstring unreadableUnits = Wide(unreadable, 2, 0);
  std::printf("KESTRINE_UNREADABLE_PAIR_FROM_NARROW(%s)\n", UnitList(unreadableUnits).c_str());
  std::printf("KESTRINE_LAST_LEAD_FROM_NARROW(%s)\n", UnitList(Wide(last, 1, 0)).c_str());
  for (unsigned lead = 0; lead <= 0xFF; ++lead) {
    const char single = static_cast<char>(lead);
    if (!IsDBCSLeadByteEx(kCodePage, static_cast<BYTE>(lead))) {
      const std::wstring units = Wide(&single, 1, 0);
      if (units == std::wstring(1, static_cast<wchar_t>(lead))) continue;
      std::printf("KESTRINE_FROM_NARROW(%s, %s)\n", CString(std::string(1, single)).c_str(),
                  UnitList(units).c_str());
      continue;
    }
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      const char bytes[] = {single, static_cast<char>(trail)};
      const std::wstring units = Wide(bytes, 2, 0);
      if (Wide(bytes, 2, MB_ERR_INVALID_CHARS).empty() && units == unreadableUnits) continue;
      std::printf("KESTRINE_FROM_NARROW(%s, %s)\n", CString(std::string(bytes, 2)).c_str(),
                  UnitList(units).c_str());
    }
  }
  return 0;
}
