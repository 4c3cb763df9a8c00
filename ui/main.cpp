// The window program: one check per start, chosen in the file dialog.
#include "TMain.h"
#include "application.h"
#include "check_run.h"
#include "font_stand_ins.h"

int main(int argc, char* argv[]) {
  // The program takes no arguments; any given are left unread.
  kestrine::TApplication app(argc, argv);
  kestrine::InstallFontStandIns();

  kestrine::TCheckRun run;
  kestrine::TMain Main(run);
  // A cancelled dialog posted a quit: the loop ends at once, no window shown.
  if (!Main.QuitRequested()) Main.show();
  return app.exec();
}
