#include "panes_report.h"

#include "captions.h"
#include "language_file_reader.h"
#include "narrow_text.h"

namespace kestrine {
namespace {

void WritePane(std::ostream& out, const char* caption, const std::vector<std::string>& lines) {
  // The caption as the label shows it: through narrow text, like the run sets it.
  out << "== " << Utf8FromNarrow(NarrowFromUtf8(caption)) << '\n';
  for (const std::string& line : lines) out << line << '\n';
}

}  // namespace

void WritePanes(std::ostream& out, const TPanes& panes) {
  WritePane(out, SourceCaption, panes.Source);
  WritePane(out, ConformCaption, panes.Conform);
  WritePane(out, MissingCaption, panes.Missing);
  WritePane(out, IgnoreCaption, panes.Ignore);
  WritePane(out, DuplicateCaption, panes.Duplicate);
}

}  // namespace kestrine
