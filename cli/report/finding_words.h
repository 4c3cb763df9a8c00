// A finding's words, made from its row's template and its arguments: every
// report and the editor say a finding the same way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"

namespace kestrine {

// How the words show the texts they quote: as they are (JSON, SARIF, GitHub,
// HTML), or with each control character as the window shows it (the text
// report and the editor, where it would break the row or act on a terminal).
enum class TWordsStyle { Exact, Shown };

// Appends the finding's message to out.
void AppendFindingWords(std::string& out, const TFindingView& finding,
                        TWordsStyle style = TWordsStyle::Exact);

std::string FindingWords(const TFindingView& finding, TWordsStyle style = TWordsStyle::Exact);

// What an editor calls the finding's fix, if it carries one.
std::string FixTitle(const TFindingView& finding);

// After the words of a finding set aside: " (accepted)", or
// " (suppressed: 'REASON')".
void AppendSetAsideMark(std::string& out, const TFindingView& finding, TWordsStyle style);

// A quoted text as the words write it: a cut one ends with "..." and its
// whole length.
void AppendQuotedText(std::string& out, const TQuoted& quoted, TWordsStyle style);

// The words of finding after finding, for a report that writes millions: the
// words of a key given again are the same for every repeat of it, so they are
// made once for the line that first gave it in the file.
class TFindingWords {
 public:
  explicit TFindingWords(TWordsStyle style) : Style(style) {}

  // Borrowed until the next call.
  std::string_view Of(const TFindingView& finding);
  // The next findings are another file's, whose lines give other keys.
  void StartFile() { Kept.clear(); }
  // Whether the words Of last gave, and the key of their finding, hold no
  // character that a JSON string escapes: then they are copied as they are.
  bool LastPlainForJson(const TFindingView& finding);

 private:
  struct TKept {
    TFindingId Id = TFindingId::NoLongerFound;
    std::int64_t FirstLine = 0;
    std::string Words;
    // 1 plain, 0 not, -1 not known yet.
    int PlainForJson = -1;
  };
  static constexpr std::size_t kKeptSlots = 4096;

  TWordsStyle Style;
  std::string Words;
  std::vector<TKept> Kept;  // by first line, one slot each
  TKept* Last = nullptr;    // the slot Of last used, if any
};

}  // namespace kestrine
