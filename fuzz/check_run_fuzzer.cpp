// The whole check of a file's bytes: the bytes become a file, the check run
// reads it through the real file layer into a recording window, and the
// window's panes must be exactly what the plain reading and check give.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "built_in_names.h"
#include "captions.h"
#include "check_run.h"
#include "file_error.h"
#include "fuzz_check.h"
#include "language_file_reader.h"
#include "line_key.h"
#include "memory_file.h"
#include "plain_reading.h"
#include "recording_main_view.h"

namespace kestrine::fuzz {
namespace {

std::size_t Count(std::string_view text, char c) {
  std::size_t count = 0;
  for (const char x : text) count += x == c;
  return count;
}

// The lines a pane shows for its text: one more than the places where a text
// control breaks a line (line feed, carriage return, the Unicode line and
// paragraph separators), none when empty.
std::size_t ShownLines(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t breaks = Count(text, '\n') + Count(text, '\r');
  for (const std::string_view separator : {"\xE2\x80\xA8", "\xE2\x80\xA9"}) {
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, at + 1)) {
      ++breaks;
    }
  }
  return breaks + 1;
}

std::vector<TNarrowText> PlainLines(std::string_view bytes) {
  std::vector<TNarrowText> lines;
  for (const std::string& raw : PlainRawLines(bytes)) {
    lines.push_back(NarrowFromUnits(PlainDecode(raw)));
  }
  return lines;
}

void CheckTexts(const TRecordingMainView& main, const std::string& path) {
  const TNarrowText title = NarrowFromUtf8(ProgramTitle);
  FUZZ_CHECK(main.ApplicationTitle == title);
  FUZZ_CHECK(main.Caption == title);
  FUZZ_CHECK(main.Labels.at(TLabel::Version) == title);
  FUZZ_CHECK(main.Labels.at(TLabel::Filename) == NarrowFromUtf8(path));
  FUZZ_CHECK(main.Labels.at(TLabel::Source) == NarrowFromUtf8(SourceCaption));
  FUZZ_CHECK(main.Labels.at(TLabel::Duplicate) == NarrowFromUtf8(DuplicateCaption));
  FUZZ_CHECK(main.DialogRuns == 1);
  FUZZ_CHECK(!main.QuitRequested);
}

// What the table says must agree with the lines: a name is given exactly when
// some line's key is that name, first on the line the table holds, and then it
// is not listed as missing.
void CheckTable(const TCheckRun& run, const std::vector<TNarrowText>& missingPane) {
  std::set<std::string_view> missing;
  for (const std::string_view entry : missingPane) {
    FUZZ_CHECK(!entry.empty() && entry.back() == '=');
    missing.insert(entry.substr(0, entry.size() - 1));
  }

  // The line on which each key first appears.
  const auto& lines = run.SourceLines();
  std::map<std::string_view, std::int64_t> firstLineOfKey;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto key = KeyOfLine(lines[i])) {
      firstLineOfKey.emplace(*key, static_cast<std::int64_t>(i));
    }
  }
  std::size_t found = 0;
  for (const TItem& item : run.Items().Entries()) {
    const auto first = firstLineOfKey.find(item.Name);
    const std::int64_t firstLine = first == firstLineOfKey.end() ? -1 : first->second;
    FUZZ_CHECK(item.Found == (firstLine >= 0));
    FUZZ_CHECK(item.LineIndex == firstLine);
    FUZZ_CHECK(item.Found != (missing.count(item.Name) == 1));
    found += item.Found;
  }
  FUZZ_CHECK(found + missing.size() == static_cast<std::size_t>(run.Items().ItemCount()));
}

void CheckFile(TMemoryFile& file, std::string_view bytes) {
  file.Replace(bytes.data(), bytes.size());
  const std::vector<TNarrowText>& names = BuiltInReferenceNames();
  TRecordingMainView main(file.Path(), names);
  TCheckRun run;
  try {
    run.FormCreate(main);
  } catch (const TFileError& error) {
    FailCheck(error.what(), __FILE__, __LINE__);
  }
  CheckTexts(main, file.Path());

  const std::vector<TNarrowText> lines = PlainLines(bytes);
  FUZZ_CHECK(lines.size() == Count(bytes, '\r'));
  FUZZ_CHECK(run.SourceLines() == lines);

  const TPlainCheck plain = PlainCheck(lines, names);
  FUZZ_CHECK(main.Panes.at(TPane::Source) == plain.Source);
  FUZZ_CHECK(main.Panes.at(TPane::Conform) == plain.Conform);
  FUZZ_CHECK(main.Panes.at(TPane::Ignore) == plain.Ignore);
  FUZZ_CHECK(main.Panes.at(TPane::Duplicate) == plain.Duplicate);
  FUZZ_CHECK(main.Panes.at(TPane::Missing) == plain.Missing);

  FUZZ_CHECK(plain.NoKeyLines + plain.ConformLines + plain.IgnoreLines + plain.DuplicateLines ==
             lines.size());
  FUZZ_CHECK(plain.MissingNames + plain.ConformLines == names.size());
  CheckTable(run, main.Panes.at(TPane::Missing));

  // The shown panes have exactly one row per line, even where a line holds a
  // line feed of its own (an overlong form such as C0 8A decodes to one).
  for (const auto& [pane, rows] : main.Panes) {
    FUZZ_CHECK(ShownLines(main.Shown.at(pane)) == rows.size());
  }
  FUZZ_CHECK(ShownLines(main.Shown.at(TPane::Source)) == lines.size());
  FUZZ_CHECK(plain.NoKeyLines + ShownLines(main.Shown.at(TPane::Conform)) +
                 ShownLines(main.Shown.at(TPane::Ignore)) +
                 ShownLines(main.Shown.at(TPane::Duplicate)) ==
             lines.size());
}

}  // namespace
}  // namespace kestrine::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kestrine::fuzz::TMemoryFile file;
  kestrine::fuzz::CheckFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
