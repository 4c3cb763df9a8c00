// The window program on Windows: one check per start, chosen in the file dialog.
#include <windows.h>

#include <exception>

#include "TMain.h"
#include "application.h"
#include "check_run.h"
#include "system_dialogs.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // The program takes no arguments; any given are left unread.
  kestrine::TSystemDialogs dialogs;
  kestrine::TApplication application(instance, dialogs);
  try {
    kestrine::TCheckRun run;
    kestrine::TMain Main(run, application);
    // A cancelled dialog posted a quit: the loop ends at once, no window shown.
    if (!Main.QuitRequested()) Main.Show(showCommand);
    return application.Run(Main.Handle());
  } catch (const std::exception& error) {
    application.ShowErrorBox(error.what());
    return 1;
  }
}
