// A finding's words, made from its row's template and its arguments: every
// report and the editor say a finding the same way.
#pragma once

#include <string>
#include <string_view>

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

// A quoted text as the words write it: a cut one ends with "..." and its
// whole length.
void AppendQuotedText(std::string& out, const TQuoted& quoted, TWordsStyle style);

// What an editor calls the finding's fix, if it carries one.
std::string FixTitle(const TFindingView& finding);

// The same words from a template and arguments of one's own.
void AppendWords(std::string& out, std::string_view pattern, const TFindingArgs& args,
                 TWordsStyle style);

}  // namespace kestrine
