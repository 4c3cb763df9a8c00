/*
 * Checks that PaneControl and LabelControl pick the right member of a window for the panes and
 * labels listed. The window here is a plain struct of strings, so a control that comes back tells
 * by its text which member it is, and no real user interface is needed. Two tables pair an
 * enumerator with the expected text.
 */
#include "window_controls.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrine {
namespace {

// A window whose controls are their own names.
struct TNamedControls {
  // Each string has to differ from the others: two equal ones would hide a mix-up of their
  // controls.
  std::string SourceMemo = "SourceMemo", ConformMemo = "ConformMemo", MissingMemo = "MissingMemo",
              IgnoreMemo = "IgnoreMemo", DuplicateMemo = "DuplicateMemo";
  std::string VersionLbl = "VersionLbl", FilenameLbl = "FilenameLbl", SourceLbl = "SourceLbl",
              ConformLbl = "ConformLbl", MissingLbl = "MissingLbl", IgnoreLbl = "IgnoreLbl",
              DuplicateLbl = "DuplicateLbl";
};

TEST(WindowControls, EachPaneAndLabelIsTheControlOfItsName) {
  const TNamedControls window;
  const std::pair<TPane, const char*> panes[] = {{TPane::Source, "SourceMemo"},
                                                 {TPane::Conform, "ConformMemo"},
                                                 {TPane::Missing, "MissingMemo"},
                                                 {TPane::Ignore, "IgnoreMemo"},
                                                 {TPane::Duplicate, "DuplicateMemo"}};
  for (const auto& [pane, name] : panes) EXPECT_EQ(PaneControl(window, pane), name);
  const std::pair<TLabel, const char*> labels[] = {
      {TLabel::Version, "VersionLbl"},    {TLabel::Filename, "FilenameLbl"},
      {TLabel::Source, "SourceLbl"},      {TLabel::Conform, "ConformLbl"},
      {TLabel::Missing, "MissingLbl"},    {TLabel::Ignore, "IgnoreLbl"},
      {TLabel::Duplicate, "DuplicateLbl"}};
  for (const auto& [label, name] : labels) EXPECT_EQ(LabelControl(window, label), name);
}

}  // namespace
}  // namespace kestrine
