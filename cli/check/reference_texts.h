// The reference translation: a complete language file (typically the English
// one) whose texts a translation is held against, and whose texts fill the
// template of missing keys. It says nothing about which keys there are: the
// key list does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/line.h"
#include "check/reference_list.h"
#include "check/reference_text.h"
#include "io/spill_file.h"

namespace kestrine {

class TReferenceTexts {
 public:
  // Reads the file as the checked files are read and keeps, for each key of
  // the key list, the text of the first line that gives it: the decoded units
  // after its first "=". Repeats, unknown keys and comments are passed over
  // in silence; they are the reference's own business. A text whose line
  // outgrows heldLineLimit waits in a temporary file. Throws TFileError,
  // TOutputError when the temporary file fails, or TReferenceError when the
  // file gives no key of the list.
  TReferenceTexts(const std::string& path, const TReferenceList& keys,
                  std::size_t heldLineLimit = TLine::kMemoryLimit);

  const std::string& Path() const { return File; }

  // The reference's text for the key (narrow text), if it gives the key.
  const TReferenceText* Find(std::string_view key) const;
  // The same when the text is held whole: what an editor shows of it.
  const std::u16string* TextOf(std::string_view key) const {
    const TReferenceText* text = Find(key);
    return text ? text->Held() : nullptr;
  }
  // The keys it gives a text for, in its own order.
  const std::vector<TNarrowText>& KeyOrder() const { return Order; }

 private:
  std::string File;
  std::unordered_map<std::string, TReferenceText> Texts;
  std::vector<TNarrowText> Order;
  // The texts too long to hold, one after another, as their units.
  std::unique_ptr<TSpillFile> Waiting;
  std::int64_t WaitingBytes = 0;
};

// The text of a key line: its decoded units after the first "=". Empty for a
// line without one.
std::u16string_view TextOfLine(std::u16string_view units);

}  // namespace kestrine
