// A main window that keeps what the check run did to it as plain data: each
// pane's rows as the run handed them, and the text the window would show.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "main_view.h"

namespace kestrine::fuzz {

class TRecordingMainView : public TMainView {
 public:
  TRecordingMainView(std::string path, std::vector<TNarrowText> names);

  void SetApplicationTitle(const TNarrowText& title) override { ApplicationTitle = title; }
  void SetCaption(const TNarrowText& caption) override { Caption = caption; }
  void SetLabel(TLabel label, const TNarrowText& text) override { Labels[label] = text; }
  void ClearPane(TPane pane) override;
  void AppendLines(TPane pane, const TPaneRows& rows) override;
  std::optional<std::string> ExecuteOpenDialog() override;
  void RequestQuit() override { QuitRequested = true; }
  std::vector<TNarrowText> ReferenceNames() const override { return Names; }

  TNarrowText ApplicationTitle, Caption;
  std::map<TLabel, TNarrowText> Labels;
  // The rows each pane was given, exact.
  std::map<TPane, std::vector<TNarrowText>> Panes;
  // What each pane shows: its rows through ShownRows, the batches joined by a
  // line feed as the window's pane joins them.
  std::map<TPane, std::string> Shown;
  int DialogRuns = 0;
  bool QuitRequested = false;

 private:
  std::string Path;
  std::vector<TNarrowText> Names;
};

}  // namespace kestrine::fuzz
