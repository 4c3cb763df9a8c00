/*
 * Runs the linter on a file in its text format and turns the report into sorted tuples of row,
 * kind and message, to be compared with the diagnostics the server publishes. TextFindings takes
 * each report line apart and folds the missing keys into one finding. RowOfLine translates the
 * check's line numbers, which count CRs, into the protocol's rows, whose starts come from
 * RowStarts.
 */
#include "lint_lsp_text_findings.h"

#include <algorithm>
#include <sstream>

#include "check/finding_kinds.h"
#include "lint_process.h"

namespace kestrine::testing {

std::vector<std::size_t> RowStarts(const std::string& text) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    // CR LF is stepped over as one row end: "a\r\nb\nc" gives the starts 0, 3 and 5.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\r' || text[i] == '\n') starts.push_back(i + 1);
  }
  return starts;
}

std::int64_t RowOfLine(const std::string& text, std::int64_t line) {
  std::size_t offset = 0;
  for (std::int64_t crs = 1; crs < line; ++crs) offset = text.find('\r', offset) + 1;
  const std::vector<std::size_t> starts = RowStarts(text);
  // After CR LF the check's line starts at the LF, the protocol's row after it.
  if (offset < text.size() && text[offset] == '\n' && offset > 0 && text[offset - 1] == '\r')
    ++offset;
  return std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() - 1;
}

std::int64_t Utf16Units(std::string_view utf8) {
  std::int64_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes count nothing; a lead byte from 0xF0 up begins a four-byte character,
    // which takes a surrogate pair.
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::vector<TShown> TextFindings(const std::string& path, const std::string& text,
                                 const std::vector<std::string>& options) {
  std::vector<std::string> args = options;
  args.push_back(path);
  const TLintResult result = RunLint(args);
  std::vector<TShown> shown;
  std::vector<std::string> missing;
  std::istringstream lines(result.Out);
  for (std::string line; std::getline(lines, line);) {
    // "PATH:LINE: kind: message", or "PATH: kind: message" without a line.
    std::string rest = line.substr(path.size());
    std::int64_t number = 0;
    if (rest.size() > 1 && rest[0] == ':' && rest[1] >= '0' && rest[1] <= '9') {
      const std::size_t end = rest.find(':', 1);
      // From ":12: width: m" this reads 12 and leaves ": width: m", the same form as a report line
      // without a number.
      number = std::stoll(rest.substr(1, end - 1));
      rest.erase(0, end);
    }
    if (rest.compare(0, 2, ": ") != 0) continue;
    rest.erase(0, 2);
    const std::size_t colon = rest.find(": ");
    const std::string kind = rest.substr(0, colon);
    // Every kind of the table, as the text report names it.
    if (colon == std::string::npos || !FindingKindNamed(kind)) {
      continue;  // the summary line
    }
    const std::string message = rest.substr(colon + 2);
    if (kind == "missing") {
      missing.push_back(message.substr(4));  // "key 'NAME'" -> "'NAME'"
      continue;
    }
    // A finding without a line goes on row 0.
    shown.emplace_back(number == 0 ? 0 : RowOfLine(text, number), kind, message);
  }
  if (!missing.empty()) {
    std::string message = std::to_string(missing.size()) +
                          (missing.size() == 1 ? " key missing: " : " keys missing: ");
    // At most five names are listed; seven missing keys end in "and 2 more".
    for (std::size_t i = 0; i < missing.size() && i < 5; ++i)
      message += (i ? ", " : "") + missing[i];
    if (missing.size() > 5) message += " and " + std::to_string(missing.size() - 5) + " more";
    shown.emplace_back(0, "missing", message);
  }
  std::sort(shown.begin(), shown.end());
  return shown;
}

}  // namespace kestrine::testing
