// Which of a main window's controls shows each pane and each label. Both
// windows, Qt's and Win32's, name their controls alike, so one table serves
// them.
#pragma once

#include <cstddef>

#include "main_view.h"

namespace kestrine {

template <typename TWindow>
auto PaneControl(const TWindow& window, TPane pane) {
  // In TPane's order.
  static constexpr decltype(&TWindow::SourceMemo) kPanes[] = {
      &TWindow::SourceMemo, &TWindow::ConformMemo, &TWindow::MissingMemo, &TWindow::IgnoreMemo,
      &TWindow::DuplicateMemo};
  return window.*kPanes[static_cast<std::size_t>(pane)];
}

template <typename TWindow>
auto LabelControl(const TWindow& window, TLabel label) {
  // In TLabel's order.
  static constexpr decltype(&TWindow::VersionLbl) kLabels[] = {
      &TWindow::VersionLbl, &TWindow::FilenameLbl, &TWindow::SourceLbl,   &TWindow::ConformLbl,
      &TWindow::MissingLbl, &TWindow::IgnoreLbl,   &TWindow::DuplicateLbl};
  return window.*kLabels[static_cast<std::size_t>(label)];
}

}  // namespace kestrine
