// A main window made of plain data: what the check run showed, as UTF-8.
// Each pane holds its lines as the window shows them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "main_view.h"

namespace kestrine::testing {

class TFakeMainView : public TMainView {
 public:
  // A view whose dialog returns path (or is cancelled when nothing is given),
  // and whose hidden list holds the built-in reference names.
  explicit TFakeMainView(std::optional<std::string> path);

  void SetApplicationTitle(const TNarrowText& title) override;
  void SetCaption(const TNarrowText& caption) override;
  void SetLabel(TLabel label, const TNarrowText& text) override;
  void ClearPane(TPane pane) override;
  void AppendLines(TPane pane, const TPaneRows& rows) override;
  std::optional<std::string> ExecuteOpenDialog() override;
  void RequestQuit() override;
  std::vector<TNarrowText> ReferenceNames() const override;

  std::string ApplicationTitle;
  std::string Caption = "Main";
  std::map<TLabel, std::string> Labels;
  // Each pane starts with its name, as the window definition has it.
  std::map<TPane, std::vector<std::string>> Panes;
  std::optional<std::string> DialogPath;
  std::vector<TNarrowText> Names;
  bool QuitRequested = false;
  int DialogRuns = 0;
};

// Every line of a pane joined with "\n", for readable comparisons.
std::string Joined(const std::vector<std::string>& lines);

}  // namespace kestrine::testing
