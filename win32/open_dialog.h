// OpenDlg: the system's file-open dialog with the definition's filter, title
// and options. It starts in the current folder, takes one file, accepts a typed
// name of a file that does not exist, and paths far beyond 260 characters.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "system_dialogs.h"
#include "window_definition.h"

namespace kestrine {

class TOpenDialog {
 public:
  TOpenDialog(const TOpenDialogRow& definition, TSystemDialogs& dialogs);

  // The chosen file's full path, or nothing when the user cancels. Throws
  // std::runtime_error when the dialog fails.
  std::optional<std::wstring> Execute(HWND owner) const;

  // What the dialog is given: the title passes through narrow text, as every
  // caption does; the filter is "name\0patterns\0\0".
  const std::wstring& Title() const { return TitleText; }
  const std::wstring& Filter() const { return FilterText; }
  DWORD Options() const { return OptionFlags; }

 private:
  TSystemDialogs& Dialogs;
  std::wstring TitleText;
  std::wstring FilterText;
  DWORD OptionFlags;
};

// Room for the longest path the system takes, in wide characters.
inline constexpr std::size_t kOpenDialogPathRoom = 32768;

}  // namespace kestrine
