/*
 * Builds the text under the option list from fixed blocks and from tables. The fixed start and end
 * carry their own line breaks, while the texts between them are broken into lines by Wrapped. A
 * new row in the format table thus shows in the help without a change here.
 */
#include "lint/help_footer.h"

#include <algorithm>
#include <string_view>

#include "check/finding_kinds.h"
#include "report/output_formats.h"
#include "setup/settings_table.h"

namespace kestrine {
namespace {

constexpr const char* kFooterStart = R"(FILE "-" reads standard input to its end.

The key list and the reference translation are independent: --reference
replaces the built-in key list with the keys of a language file, and
--texts-from names a complete translation (say messages.eng) whose texts the
conformed keys' texts are held against; either can be given without the other.

Formats:
)";

// Without line breaks of its own, since Wrapped sets them after it is joined to the kinds'
// sentence.
constexpr std::string_view kNotes =
    "Notes explain what the window shows without a word (look-alike keys, byte-order mark, "
    "line ends, bytes that are not UTF-8, characters that Shift-JIS cannot show, dropped "
    "control bytes).";

// The line feed it opens with makes a blank line, as the wrapped text before it has ended its own
// line.
constexpr const char* kFooterEnd = R"(
Baseline: --write-baseline=FILE writes every finding of the checked files,
one a line (FILE, kind, key, a hash of the line's bytes; no line numbers), to
accept them; --baseline=FILE then counts the findings it lists apart, as
accepted, which never fail. Entries that match nothing any more are notes
("no longer found"). json marks accepted findings, sarif gives baselineState
and suppressions.

An option given twice takes its last value (--print-config shows it); the
kinds of --fail-on given twice add up, as FILEs do.

Exit status: 0 nothing fails, 1 a file has findings of the --fail-on kinds,
2 a file cannot be read or the arguments are wrong. The worst file wins.
Colour only on a terminal; --no-color or the NO_COLOR variable turn it off.)";

constexpr std::size_t kFooterWidth = 76;
// Where a format's text starts, after its name.
constexpr std::size_t kFormatTextColumn = 12;

// text in lines of at most kFooterWidth columns where its words allow, the
// first after head and the others indented as far, each ended by a line feed.
std::string Wrapped(std::string_view head, std::string_view text) {
  std::string wrapped(head);
  std::size_t column = head.size();
  bool lineEmpty = true;
  for (std::size_t at = 0; at < text.size();) {
    // After the last space find gives npos, cut here to the text's length; at then passes the end
    // and the loop stops.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    // The 1 is the space before the word: at column 70 a word of 5 fits exactly (76), one of 6
    // starts a new line. A word too long for any line is not split.
    if (!lineEmpty && column + 1 + word.size() > kFooterWidth) {
      wrapped += '\n';
      wrapped.append(head.size(), ' ');
      column = head.size();
      lineEmpty = true;
    }
    if (!lineEmpty) {
      wrapped += ' ';
      ++column;
    }
    wrapped += word;
    column += word.size();
    lineEmpty = false;
    at = end + 1;
  }
  return wrapped + '\n';
}

}  // namespace

// The formats, the kinds and the settings that are no option as their tables
// give them.
std::string HelpFooter() {
  std::string footer = kFooterStart;
  for (const TOutputFormatRow& row : OutputFormats) {
    std::string head = "  " + std::string(row.Name) + " ";
    // The name "text" gives a head of 7 characters, padded to 12; a name of 10 gives 13 and is not
    // cut, so its text starts one column later.
    head.resize(std::max(head.size(), kFormatTextColumn), ' ');
    footer += Wrapped(head, row.Help);
  }
  footer += '\n';
  footer += Wrapped("", KindsSentence() + " " + std::string(kNotes));
  for (const TSettingRow& row : SettingRows) {
    if (row.Kind != TSettingKind::Widths) continue;
    footer += '\n';
    footer += Wrapped("", "[" + std::string(row.Name) + "], in the project file only. " +
                              std::string(row.Help) + ".");
  }
  return footer + kFooterEnd;
}

}  // namespace kestrine
