// One language file checked as the window checks it, line by line as its bytes
// arrive, with the notes that only this program gives:
//
//   blocks -> whole lines, or TLineSplitter -> SortLine -> lines, findings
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

#include "finding.h"
#include "input_blocks.h"
#include "items.h"
#include "line_sorting.h"
#include "narrow_coverage.h"
#include "reference_list.h"
#include "reference_texts.h"

namespace kestrine {

// What a report is told about one file, in file order.
class TLintSink {
 public:
  virtual ~TLintSink() = default;
  // Whether the report shows the lines themselves: only then is every line
  // handed to OnLine as the window shows it. The others are told only what
  // each line's key is.
  virtual bool WantsLines() const { return false; }
  // Whether the report lists findings: a report that only counts them is not
  // handed any, and what the findings' messages would cost is saved.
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
  // withNotes: also look for the notes (the panes have no room for them).
  // texts: the reference translation to hold conformed texts against, if any.
  TLinter(const TReferenceList& reference, bool withNotes, const TReferenceTexts* texts = nullptr)
      : Reference(reference), WithNotes(withNotes), Texts(texts) {}

  // Checks one file; throws TFileError when it cannot be opened or read.
  TLintSummary Check(const TLintInput& input, TLintSink& sink);
  // The same for bytes from elsewhere, in blocks of any size.
  TLintSummary Check(const TBlockSource& blocks, TLintSink& sink);

 private:
  const TReferenceList& Reference;
  bool WithNotes;
  const TReferenceTexts* Texts;
  TNarrowCoverage Coverage;
};

}  // namespace kestrine
