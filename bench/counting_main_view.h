// A main window that only counts what the check run hands it, so that a
// measurement of the run measures the run and not a stand-in window.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "built_in_names.h"
#include "main_view.h"

namespace kestrine::bench {

class TCountingMainView : public TMainView {
 public:
  explicit TCountingMainView(std::string path) : Path(std::move(path)) {}

  void SetApplicationTitle(const TNarrowText&) override {}
  void SetCaption(const TNarrowText&) override {}
  void SetLabel(TLabel, const TNarrowText&) override {}
  void ClearPane(TPane pane) override { PaneBytes[Index(pane)] = 0; }
  void AppendLines(TPane pane, const TPaneRows& rows) override {
    PaneBytes[Index(pane)] += rows.Bytes().size();
  }
  std::optional<std::string> ExecuteOpenDialog() override { return Path; }
  void RequestQuit() override {}
  std::vector<TNarrowText> ReferenceNames() const override { return BuiltInReferenceNames(); }

  std::size_t Bytes(TPane pane) const { return PaneBytes[Index(pane)]; }

 private:
  static std::size_t Index(TPane pane) { return static_cast<std::size_t>(pane); }

  std::string Path;
  std::array<std::size_t, 5> PaneBytes{};
};

}  // namespace kestrine::bench
