// One language file checked as the window checks it, line by line as its bytes
// arrive, with the notes that only this program gives:
//
//   blocks -> whole lines, or TLineSplitter -> SortRawLine -> lines, findings
//          -> TRawLineHints (the same bytes, raw)           -> notes
//   unknown keys -> TLookAlikeKeys -> "did you mean" beside the missing keys
//   conformed lines -> CompareWithReference (the reference translation's
//                      text for the key, when one is given) -> text findings
//
// Nothing is kept per line: what a report needs, it takes as it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "check/finding.h"
#include "check/look_alike_keys.h"
#include "check/narrow_coverage.h"
#include "check/reference_list.h"
#include "check/reference_texts.h"
#include "io/input_blocks.h"
#include "items.h"
#include "line_sorting.h"

namespace kestrine {

// What a report is told about one file, in file order.
class TLintSink {
 public:
  virtual ~TLintSink() = default;
  // Whether the report shows the lines themselves: only then is every line
  // handed to OnLine as the window shows it. The others are told only what
  // each line's key is.
  virtual bool WantsLines() const { return false; }
  // Whether the report lists findings: a report that only counts them, or
  // shows only the lines, is not handed any, and what the findings' messages
  // and the notes would cost is saved.
  virtual bool WantsFindings() const { return true; }
  // Every line read, as the window shows it (its narrow text back in UTF-8),
  // and where it was sorted.
  virtual void OnLine(std::int64_t /*lineIndex*/, std::string_view /*utf8*/,
                      const TLineVerdict& /*verdict*/, const TItems& /*items*/) {}
  virtual void OnFinding(const TFindingView& finding) = 0;
  // After the last line and finding; items tell which names no line gave.
  virtual void OnEnd(const TItems& items, const TLintSummary& summary) = 0;
};

// Hands a file's bytes over block by block, as ReadInputBlocks does.
using TBlockSource = std::function<void(const TBlockSink& onBlock)>;

class TLinter {
 public:
  // texts: the reference translation to hold conformed texts against, if any.
  explicit TLinter(const TReferenceList& reference, const TReferenceTexts* texts = nullptr)
      : Texts(texts), LookAlikeNames(reference.Names) {
    Unseen.BuildItems(reference.Names);
  }

  // Checks one file; throws TFileError when it cannot be opened or read.
  TLintSummary Check(const TLintInput& input, TLintSink& sink);
  // The same for bytes from elsewhere, in blocks of any size.
  TLintSummary Check(const TBlockSource& blocks, TLintSink& sink);

 private:
  const TReferenceTexts* Texts;
  // The key table as every file starts it: built once, copied for each file.
  TItems Unseen;
  TLookAlikeNames LookAlikeNames;
  TNarrowCoverage Coverage;
};

}  // namespace kestrine
