// What --format=text finds in a file, as the editor should be shown it: each
// finding on the protocol's row of its line, the missing keys as one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace kestrine::testing {

// The rows as the protocol ends them (CR, LF or CR LF): where each starts.
std::vector<std::size_t> RowStarts(const std::string& text);

// The row that line (as the check numbers lines, at CR only) starts in text.
std::int64_t RowOfLine(const std::string& text, std::int64_t line);

std::int64_t Utf16Units(std::string_view utf8);

using TShown = std::tuple<std::int64_t, std::string, std::string>;  // row, kind, message

// --format=text's findings in the file at path, whose bytes are text, run
// with options; sorted.
std::vector<TShown> TextFindings(const std::string& path, const std::string& text,
                                 const std::vector<std::string>& options);

}  // namespace kestrine::testing
