// kestrine-lint's output on Windows: UTF-16 blocks for a console that never
// split a character, and the UTF-8 bytes unchanged for a file or pipe.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "io/console_text_win.h"
#include "io/output_sink_win.h"

namespace kestrine {
namespace {

bool IsHighSurrogate(wchar_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

struct TWideBlocks {
  std::vector<std::wstring> Blocks;

  TConsoleText::TWideWriter Writer() {
    return [this](std::wstring_view wide) {
      Blocks.emplace_back(wide);
      return true;
    };
  }
  std::wstring Joined() const {
    std::wstring joined;
    for (const std::wstring& block : Blocks) joined += block;
    return joined;
  }
  // The index of the first block that begins or ends inside a surrogate pair; -1 for none.
  int FirstSplitBlock() const {
    for (std::size_t i = 0; i < Blocks.size(); ++i) {
      const std::wstring& block = Blocks[i];
      if (block.empty() || IsLowSurrogate(block.front()) || IsHighSurrogate(block.back())) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
};

// ASCII, Japanese, "ü€" and a character beyond the 16-bit range.
const std::string MixedText =
    "messages.\xE6\x97\xA5\xE6\x9C\xAC:1: \xC3\xBC\xE2\x82\xAC \xF0\x9F\x98\x80 ok\n";
const std::wstring MixedWide = L"messages.\u65E5\u672C:1: \u00FC\u20AC \U0001F600 ok\n";

// The text fed in blocks of every size from 1 byte to all of it: the same
// UTF-16 text comes out, and no block holds part of a character.
TEST(ConsoleText, NoBlockSizeSplitsACharacter) {
  for (std::size_t size = 1; size <= MixedText.size(); ++size) {
    TWideBlocks out;
    TConsoleText text(out.Writer());
    for (std::size_t at = 0; at < MixedText.size(); at += size) {
      ASSERT_TRUE(text.Write(std::string_view(MixedText).substr(at, size)));
    }
    ASSERT_TRUE(text.Finish());
    EXPECT_EQ(out.Joined(), MixedWide) << "blocks of " << size << " bytes";
    EXPECT_EQ(out.FirstSplitBlock(), -1) << "blocks of " << size << " bytes";
  }
}

TEST(ConsoleText, CutsALargeBlockIntoPiecesTheConsoleTakesAtCharacterBoundaries) {
  // One byte of ASCII first, so no piece boundary falls between characters by chance.
  std::string large = "a";
  std::wstring wide = L"a";
  for (std::size_t i = 0; i < TConsoleText::MaxWideBlock; ++i) {
    large += "\xE6\x97\xA5\xF0\x9F\x98\x80";
    wide += L"\u65E5\U0001F600";
  }
  TWideBlocks out;
  TConsoleText text(out.Writer());
  ASSERT_TRUE(text.Write(large));
  EXPECT_EQ(out.Joined(), wide);
  EXPECT_GT(out.Blocks.size(), 1u);
  EXPECT_EQ(out.FirstSplitBlock(), -1);
  for (const std::wstring& block : out.Blocks) EXPECT_LE(block.size(), TConsoleText::MaxWideBlock);
}

TEST(ConsoleText, BytesThatNeverMakeACharacterShowAsReplacementCharacters) {
  const struct {
    const char* Name;
    std::vector<std::string> Blocks;
    std::wstring Shown;
  } cases[] = {
      {"lead byte cut short by ASCII in the next block", {"a\xE6", "z"}, L"a\uFFFDz"},
      {"lead byte cut short by another lead byte", {"\xE6\x97", "\xC3\xBC"}, L"\uFFFD\u00FC"},
      {"unfinished character at the end", {"ok\xE6\x97"}, L"ok\uFFFD"},
      {"byte that leads nothing", {"a\xFF", "b"}, L"a\uFFFDb"},
  };
  for (const auto& c : cases) {
    TWideBlocks out;
    TConsoleText text(out.Writer());
    for (const std::string& block : c.Blocks) ASSERT_TRUE(text.Write(block)) << c.Name;
    ASSERT_TRUE(text.Finish()) << c.Name;
    EXPECT_EQ(out.Joined(), c.Shown) << c.Name;
  }
}

TEST(ConsoleText, AConsoleThatRefusesFailsTheWrite) {
  TConsoleText text([](std::wstring_view) { return false; });
  EXPECT_FALSE(text.Write("abc"));
}

class THandle {
 public:
  explicit THandle(HANDLE handle = INVALID_HANDLE_VALUE) : Handle(handle) {}
  ~THandle() {
    if (Handle != INVALID_HANDLE_VALUE && Handle != nullptr) CloseHandle(Handle);
  }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  HANDLE* Out() { return &Handle; }
  HANDLE Get() const { return Handle; }

 private:
  HANDLE Handle;
};

TEST(OutputSink, APipeTakesTheUtf8BytesUnchanged) {
  THandle reader;
  THandle writer;
  ASSERT_TRUE(CreatePipe(reader.Out(), writer.Out(), nullptr, 0)) << GetLastError();
  EXPECT_FALSE(IsConsole(writer.Get()));
  const std::string text = MixedText + "second line\n";
  ASSERT_TRUE(SinkForHandle(writer.Get())->Write(text));

  std::string got(text.size() + 16, '\0');
  DWORD read = 0;
  ASSERT_TRUE(ReadFile(reader.Get(), got.data(), static_cast<DWORD>(got.size()), &read, nullptr));
  got.resize(read);
  EXPECT_EQ(got, text) << "no code page and no CR before LF";
}

TEST(OutputSink, NoHandleRefusesTheWrite) {
  EXPECT_FALSE(IsConsole(nullptr));
  EXPECT_FALSE(SinkForHandle(nullptr)->Write("abc"));
}

// Needs a console, which Wine gives a program run on a terminal; the Windows
// stage runs this on a pseudo-terminal with KESTRINE_EXPECT_CONSOLE=1.
TEST(ConsoleSink, PutsTheCharactersThemselvesIntoTheConsole) {
  const THandle console(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                    nullptr));
  if (console.Get() == INVALID_HANDLE_VALUE) {
    if (std::getenv("KESTRINE_EXPECT_CONSOLE") != nullptr) FAIL() << "no console";
    GTEST_SKIP() << "no console";
  }
  ASSERT_TRUE(IsConsole(console.Get()));
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(console.Get(), &info)) << GetLastError();
  const COORD lineStart{0, info.dwCursorPosition.Y};
  ASSERT_TRUE(SetConsoleCursorPosition(console.Get(), lineStart)) << GetLastError();
  {
    const auto sink = SinkForHandle(console.Get());
    // The text cut inside characters, as blocks of any size may be.
    for (std::size_t at = 0; at < MixedText.size(); at += 5) {
      ASSERT_TRUE(sink->Write(std::string_view(MixedText).substr(at, 5)));
    }
  }
  const std::wstring line = MixedWide.substr(0, MixedWide.size() - 1);  // without the line end
  std::wstring shown(line.size(), L'\0');
  DWORD read = 0;
  ASSERT_TRUE(ReadConsoleOutputCharacterW(console.Get(), shown.data(),
                                          static_cast<DWORD>(shown.size()), lineStart, &read))
      << GetLastError();
  shown.resize(read);
  EXPECT_EQ(shown, line);
}

}  // namespace
}  // namespace kestrine
