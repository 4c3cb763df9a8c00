#include "open_dialog.h"

#include <stdexcept>
#include <vector>

#include "shown_wide_text.h"

namespace kestrine {
namespace {

std::wstring FilterOf(const TOpenDialogRow& definition) {
  std::wstring filter = ShownWide(definition.FilterName);
  filter += L'\0';
  filter += ShownWide(definition.FilterPatterns);
  filter += L'\0';
  return filter;  // c_str() adds the second zero that ends the list
}

DWORD OptionsOf(const TOpenDialogRow& definition) {
  // No OFN_FILEMUSTEXIST or OFN_PATHMUSTEXIST unless the definition asks: a
  // typed name comes back as typed. One file only (no OFN_ALLOWMULTISELECT).
  DWORD options = OFN_HIDEREADONLY | OFN_EXPLORER;
  if (definition.Resizable) options |= OFN_ENABLESIZING;
  if (definition.FileMustExist) options |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  return options;
}

std::wstring CurrentFolder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(size, L'\0');
  folder.resize(GetCurrentDirectoryW(size, folder.data()));
  return folder;
}

}  // namespace

TOpenDialog::TOpenDialog(const TOpenDialogRow& definition, TSystemDialogs& dialogs)
    : Dialogs(dialogs),
      TitleText(ShownWideFromNarrow(NarrowFromWide(ShownWide(definition.Title)))),
      FilterText(FilterOf(definition)),
      OptionFlags(OptionsOf(definition)) {}

std::optional<std::wstring> TOpenDialog::Execute(HWND owner) const {
  std::vector<wchar_t> path(kOpenDialogPathRoom, L'\0');
  // The system's dialog would start in the folder it last used; this one
  // starts in the current folder, every time.
  const std::wstring folder = CurrentFolder();
  OPENFILENAMEW settings{};
  settings.lStructSize = sizeof settings;
  settings.hwndOwner = owner;
  settings.lpstrFilter = FilterText.c_str();
  settings.nFilterIndex = 1;
  settings.lpstrFile = path.data();
  settings.nMaxFile = static_cast<DWORD>(path.size());
  settings.lpstrInitialDir = folder.c_str();
  settings.lpstrTitle = TitleText.c_str();
  settings.Flags = OptionFlags;
  if (Dialogs.OpenFileName(settings)) return std::wstring(path.data());
  if (const unsigned long error = Dialogs.OpenFileNameError(); error != 0) {
    throw std::runtime_error("The file dialog failed: error " + std::to_string(error));
  }
  return std::nullopt;
}

}  // namespace kestrine
