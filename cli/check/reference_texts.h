// The reference translation: a complete language file (typically the English
// one) whose texts a translation is held against, and whose texts fill the
// template of missing keys. It says nothing about which keys there are: the
// key list does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "check/reference_list.h"

namespace kestrine {

class TReferenceTexts {
 public:
  // Reads the file as the checked files are read and keeps, for each key of
  // the key list, the text of the first line that gives it: the decoded units
  // after its first "=". Repeats, unknown keys and comments are passed over
  // in silence; they are the reference's own business. Throws TFileError, or
  // TReferenceError when the file gives no key of the list.
  TReferenceTexts(const std::string& path, const TReferenceList& keys);

  const std::string& Path() const { return File; }

  // The reference's text for the key (narrow text), if it gives the key.
  const std::u16string* TextOf(std::string_view key) const;

 private:
  std::string File;
  std::unordered_map<std::string, std::u16string> Texts;
};

// The text of a key line: its decoded units after the first "=". Empty for a
// line without one.
std::u16string_view TextOfLine(std::u16string_view units);

}  // namespace kestrine
