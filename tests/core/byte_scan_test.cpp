// The block- and word-at-a-time searches, and the copy that searches, find
// what a byte-by-byte walk finds:
// every byte value at every place of texts shorter than a word, a block, and
// several blocks with a last one that overlaps.
#include <gtest/gtest.h>

#include <string>

#include "byte_scan.h"

namespace kestrine::testing {
namespace {

TEST(ByteScan, FindsWhatAByteWalkFinds) {
  const auto walk = [](const std::string& text, auto isSpecial) {
    std::size_t at = 0;
    while (at < text.size() && !isSpecial(static_cast<unsigned char>(text[at]))) ++at;
    return at;
  };
  const auto isControl = [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; };
  const auto isJsonEscape = [](unsigned char byte) {
    return byte < 0x20 || byte == '"' || byte == '\\';
  };
  for (const std::size_t size : {1, 7, 8, 12, 15, 16, 20, 33, 48}) {
    for (int value = 0; value < 256; ++value) {
      for (std::size_t place = 0; place < size; ++place) {
        // Plain bytes around it, high ones too, which must not count.
        std::string text(size, 'a');
        for (std::size_t k = 0; k < text.size(); k += 3) text[k] = '\xE3';
        text[place] = static_cast<char>(value);
        ASSERT_EQ(FirstControl(text), walk(text, isControl)) << value << " at " << place;
        ASSERT_EQ(FirstJsonEscape(text), walk(text, isJsonEscape)) << value << " at " << place;
        // The copy stops where the search does, with every byte before it.
        std::string copied(size + kCopySlack, '\0');
        const std::size_t plain = CopyJsonPlain(copied.data(), text);
        ASSERT_EQ(plain, walk(text, isJsonEscape)) << value << " at " << place;
        ASSERT_EQ(copied.substr(0, plain), text.substr(0, plain)) << value << " at " << place;
        // A second special byte later must not hide the first.
        text.back() = '"';
        text[size / 2] = '\x1F';
        ASSERT_EQ(FirstJsonEscape(text), walk(text, isJsonEscape)) << value << " at " << place;
      }
    }
  }
  EXPECT_EQ(FirstControl(""), 0u);
  const std::string plain = "plain text, with \xE3\x81\x82 in it";
  EXPECT_EQ(FirstJsonEscape(plain), plain.size());
}

}  // namespace
}  // namespace kestrine::testing
