// Text shown as written in Markdown: a code span, fenced by one backtick more
// than the longest run of backticks in it, and padded by a space where an
// edge would otherwise be read as part of the fence or lose a blank.
#pragma once

#include <string>
#include <string_view>

namespace kestrine {

std::string MarkdownCodeSpan(std::string_view text);

}  // namespace kestrine
