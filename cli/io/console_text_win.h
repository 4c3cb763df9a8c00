// Text for a Windows console: UTF-8 that arrives in blocks of any size leaves
// as UTF-16 blocks that never split a character, so Japanese shows right
// whatever the console's code page.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kestrine {

class TConsoleText {
 public:
  // The UTF-16 blocks go to writeWide, none larger than MaxWideBlock units.
  using TWideWriter = std::function<bool(std::wstring_view)>;
  static constexpr std::size_t MaxWideBlock = 16 * 1024;

  explicit TConsoleText(TWideWriter writeWide) : WriteWide(std::move(writeWide)) {}

  // A character whose last bytes are still to come is held back for the next
  // block. Bytes that are not UTF-8 show as U+FFFD.
  bool Write(std::string_view utf8);
  // Writes what is held back, as U+FFFD: no more bytes will finish it.
  bool Finish();

 private:
  bool WriteWhole(std::string_view utf8);

  TWideWriter WriteWide;
  std::string Held;
  std::wstring Wide;
};

}  // namespace kestrine
