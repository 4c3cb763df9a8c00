// What the check run needs of the main window, and nothing more, so that the
// run works against the real window, the command line or a test's fake alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "narrow_text.h"
#include "pane_rows.h"

namespace kestrine {

enum class TPane { Source, Conform, Missing, Ignore, Duplicate };

enum class TLabel { Version, Filename, Source, Conform, Missing, Ignore, Duplicate };

class TMainView {
 public:
  virtual ~TMainView() = default;

  // The application title: the task-bar entry and the caption of message boxes.
  virtual void SetApplicationTitle(const TNarrowText& title) = 0;
  virtual void SetCaption(const TNarrowText& caption) = 0;
  virtual void SetLabel(TLabel label, const TNarrowText& text) = 0;

  virtual void ClearPane(TPane pane) = 0;
  // Appends rows at the end of the pane, handed over in one batch: each row
  // becomes exactly one line of the pane, whatever bytes it holds. A view shows
  // them through ShownRows.
  virtual void AppendLines(TPane pane, const TPaneRows& rows) = 0;

  // Runs the file-open dialog; the chosen file's full path (in the file
  // system's own encoding), or nothing when the user cancels.
  virtual std::optional<std::string> ExecuteOpenDialog() = 0;
  // Asks the program to end once its message loop takes the request.
  virtual void RequestQuit() = 0;

  // The items of the hidden list that carries the reference names.
  virtual std::vector<TNarrowText> ReferenceNames() const = 0;
};

}  // namespace kestrine
