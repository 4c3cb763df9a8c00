// A main window that keeps what the check run did to it as plain data: each
// pane as the text of its lines joined by "\n", as the window would hold it.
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
  void ClearPane(TPane pane) override { Panes[pane].clear(); }
  void AppendLines(TPane pane, const TNarrowText& lines) override;
  std::optional<std::string> ExecuteOpenDialog() override;
  void RequestQuit() override { QuitRequested = true; }
  std::vector<TNarrowText> ReferenceNames() const override { return Names; }

  TNarrowText ApplicationTitle, Caption;
  std::map<TLabel, TNarrowText> Labels;
  std::map<TPane, TNarrowText> Panes;
  int DialogRuns = 0;
  bool QuitRequested = false;

 private:
  std::string Path;
  std::vector<TNarrowText> Names;
};

}  // namespace kestrine::fuzz
