// The HTML page's text: what a file holds is escaped, and its control
// characters show as their symbols, as in the text report.
#include <gtest/gtest.h>

#include <string>

#include "lint_process.h"

namespace kestrine::testing {
namespace {

TEST(LintHtml, EscapesMarkupAndShowsControlCharactersAsSymbols) {
  // An overlong form makes U+0001 in the key; DEL stays itself.
  const TLintResult result =
      RunLint({"--format=html", "-"}, "Au\xC0\x81th\x7F<b>&'\"=1\r\nAuthor=x\r\n");
  EXPECT_EQ(result.Status, 1);
  EXPECT_NE(result.Out.find("<span class=\"message\">key &#39;Au\xE2\x90\x81th\xE2\x90\xA1"
                            "&lt;b&gt;&amp;&#39;&quot;&#39; is not in the key list</span>"),
            std::string::npos)
      << result.Out;
  for (const char c : result.Out) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 || byte == '\n') << "control byte " << int(byte);
    EXPECT_NE(byte, 0x7F);
  }
  EXPECT_EQ(result.Out.find("<b>"), std::string::npos);
  EXPECT_NE(result.Out.find("<span class=\"keys\">1 of 373</span>"), std::string::npos);
}

}  // namespace
}  // namespace kestrine::testing
