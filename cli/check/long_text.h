// Text handed over a part at a time: a line of hundreds of megabytes as it is
// shown, or a message that quotes one. Most texts are here whole, and a whole
// text is a text of one part.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kestrine {

// Takes one part of a text, in UTF-8.
using TPartSink = std::function<void(std::string_view utf8)>;

// Hands its text to take a part at a time, each part ending with a whole
// character; it may be asked for the text again.
using TLongText = std::function<void(const TPartSink& take)>;

// A text, borrowed: here whole, or handed over by a TLongText.
class TPartedText {
 public:
  TPartedText() = default;
  // NOLINTBEGIN(google-explicit-constructor): a whole text is a text of one part
  TPartedText(std::string_view whole) : Text(whole) {}
  TPartedText(const std::string& whole) : Text(whole) {}
  TPartedText(const char* whole) : Text(whole) {}
  TPartedText(const TLongText& parts) : Parts(&parts) {}
  // NOLINTEND(google-explicit-constructor)

  // Whether the whole text is here, as Whole.
  bool IsWhole() const { return Parts == nullptr; }
  std::string_view Whole() const { return Text; }

  // Hands the text to take a part at a time; a whole text in one call, with
  // no function object made for it.
  template <typename TTake>
  void ForEachPart(TTake&& take) const {
    if (IsWhole()) {
      take(Text);
      return;
    }
    (*Parts)(TPartSink(std::ref(take)));
  }

 private:
  std::string_view Text;
  const TLongText* Parts = nullptr;
};

}  // namespace kestrine
