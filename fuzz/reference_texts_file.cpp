/*
 * Builds the text once, on the first call, and returns a reference to that same string from then
 * on.
 */
#include "reference_texts_file.h"

#include <cstddef>
#include <iterator>

#include "built_in_names.h"

namespace kestrine::fuzz {

const std::string& ReferenceTextsFile() {
  static const std::string text = [] {
    const char* const texts[] = {"Open", "%d files",      " Name: ", "",        "%s: %3d%%", "OK  ",
                                 "2.00", "%2$s: %1$3d%%", "Größe",   "確認 %s", "\xC0\x8Dx"};
    std::string lines;
    std::size_t i = 0;
    for (const auto& name : BuiltInReferenceNames()) {
      // The texts are dealt out in turn and start over: with eleven of them, the twelfth name gets
      // "Open" again.
      lines += name + "=" + texts[i++ % std::size(texts)] + "\r\n";
    }
    return lines;
  }();
  return text;
}

}  // namespace kestrine::fuzz
