// The window as the definition (ui/MainWin.ui) describes it, in rows the
// native window is built from. The rows are generated from the definition at
// build time: this file only says what a row holds.
#pragma once

#include <cstddef>

namespace kestrine {

struct TFormRow {
  const char* Name;
  const char* Caption;  // UTF-8, as every text here
  int Left, Top;        // of the outer frame
  int ClientWidth, ClientHeight;
  const char* FontFamily;
  int FontPixelSize;  // the characters' height, without the leading above them
};

enum class TComponentKind { Label, Pane, List };

struct TComponentRectangle {
  int Left, Top, Width, Height;
};

struct TComponentRow {
  const char* Name;
  TComponentKind Kind;
  TComponentRectangle Rectangle;  // in the client area
  const char* Text;
  const char* FontFamily;  // "" for the window's font
  int FontPixelSize;       // 0 for the window's font
  int TabOrder;            // -1 when the component is no tab stop
  bool Visible;
  bool ReadOnly;
  bool WordWrap;
  bool VerticalScrollBar;
  bool HorizontalScrollBar;
  bool Sorted;
  int ItemHeight;  // 0 for the list's own
};

struct TOpenDialogRow {
  const char* Name;
  const char* Title;
  const char* FilterName;
  const char* FilterPatterns;  // separated by ";"
  bool Resizable;
  bool FileMustExist;
};

struct TWindowDefinition {
  const TFormRow& Form;
  const TComponentRow* Components;
  std::size_t ComponentCount;
  const TOpenDialogRow& OpenDialog;
  // The hidden list's items, in their order (UTF-8).
  const char* const* Items;
  std::size_t ItemCount;
};

const TWindowDefinition& MainWinDefinition();

}  // namespace kestrine

namespace kestrine {

// The control identifier of the component in row index of the definition:
// how other programs (and tests) tell the components apart.
constexpr int ComponentId(std::size_t row) {
  return 100 + static_cast<int>(row);
}

}  // namespace kestrine
