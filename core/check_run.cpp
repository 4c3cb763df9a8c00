/*
 * Labels the window, then takes one file from the dialog to the panes in a fixed order. The whole
 * file is read and shown with line numbers before any line is checked. CheckLine then sorts each
 * line against the table and queues its row in a member, and the queues reach their panes after
 * the loop. Line indexes count from 0 inside and from 1 in the rows.
 */
#include "check_run.h"

#include <algorithm>
#include <string>

#include "captions.h"
#include "language_file_reader.h"
#include "line_sorting.h"
#include "pane_format.h"

namespace kestrine {
namespace {

// Hands the pane its rows and lets their memory go: a pane's text can be as
// large as the file, and the window keeps its own copy.
void Flush(TMainView& main, TPane pane, TPaneRows& rows) {
  if (!rows.Empty()) main.AppendLines(pane, rows);
  rows = TPaneRows();
}

}  // namespace

void TCheckRun::FormCreate(TMainView& main) {
  const TNarrowText title = NarrowFromUtf8(ProgramTitle);
  main.SetApplicationTitle(title);
  main.SetCaption(title);
  main.SetLabel(TLabel::Version, title);

  main.SetLabel(TLabel::Source, NarrowFromUtf8(SourceCaption));
  main.SetLabel(TLabel::Conform, NarrowFromUtf8(ConformCaption));
  main.SetLabel(TLabel::Missing, NarrowFromUtf8(MissingCaption));
  main.SetLabel(TLabel::Ignore, NarrowFromUtf8(IgnoreCaption));
  main.SetLabel(TLabel::Duplicate, NarrowFromUtf8(DuplicateCaption));

  // Done before the dialog, so a cancelled one leaves a fresh table and no lines from an earlier
  // run.
  Table.BuildItems(main.ReferenceNames());
  Lines.clear();

  const auto path = main.ExecuteOpenDialog();
  if (!path) {
    main.RequestQuit();
    return;
  }
  main.SetLabel(TLabel::Filename, NarrowFromUtf8(*path));

  main.ClearPane(TPane::Source);
  ReadLanguageFile(*path, [this](TNarrowText&& line) { Lines.push_back(std::move(line)); });

  main.ClearPane(TPane::Source);
  TPaneRows sourceRows;
  // Room for all of it at once: a text the size of the file, grown by
  // doubling, would be copied again and again and could take twice its size.
  const std::size_t numberWidth = std::max<std::size_t>(3, std::to_string(Lines.size()).size());
  std::size_t room = 0;
  for (const TNarrowText& line : Lines) room += numberWidth + 2 + line.size();
  sourceRows.Reserve(Lines.size(), room);
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    sourceRows.WriteRow([&](TNarrowText& out) {
      AppendNumberedLine(out, static_cast<std::int64_t>(i) + 1, Lines[i]);
    });
  }
  Flush(main, TPane::Source, sourceRows);

  main.ClearPane(TPane::Conform);
  main.ClearPane(TPane::Missing);
  main.ClearPane(TPane::Ignore);
  main.ClearPane(TPane::Duplicate);
  for (std::size_t i = 0; i < Lines.size(); ++i) CheckLine(static_cast<std::int64_t>(i), Lines[i]);
  Flush(main, TPane::Conform, ConformRows);
  Flush(main, TPane::Ignore, IgnoreRows);
  Flush(main, TPane::Duplicate, DuplicateRows);

  // This has to wait until every line is sorted: only then does an item still not Found count as
  // missing.
  TPaneRows missingRows;
  for (const TItem& item : Table.Entries()) {
    if (item.Found) continue;
    missingRows.WriteRow([&](TNarrowText& out) { AppendMissingLine(out, item.Name); });
  }
  Flush(main, TPane::Missing, missingRows);
}

void TCheckRun::CheckLine(std::int64_t lineIndex, std::string_view line) {
  const TLineVerdict verdict = SortLine(Table, lineIndex, line);
  switch (verdict.Kind) {
    case TLineVerdict::NoKey:
      return;
    case TLineVerdict::Duplicate: {
      const TItem& first = Table[verdict.ItemIndex];
      DuplicateRows.WriteRow([&](TNarrowText& out) {
        AppendDuplicateLine(out, first.LineIndex + 1, lineIndex + 1, first.Name);
      });
      return;
    }
    case TLineVerdict::Conformed:
      ConformRows.WriteRow([&](TNarrowText& out) { AppendNumberedLine(out, lineIndex + 1, line); });
      return;
    case TLineVerdict::Ignored:
      IgnoreRows.WriteRow([&](TNarrowText& out) { AppendNumberedLine(out, lineIndex + 1, line); });
      return;
  }
}

}  // namespace kestrine
