// The window program: one check per start, chosen in the file dialog.
#include "TMain.h"
#include "application.h"
#include "check_run.h"
#include "font_stand_ins.h"

int main(int argc, char* argv[]) {
  // The program takes no arguments, and Qt gets none either: only the
  // program's name, so that its own options (-style, -stylesheet, -reverse,
  // -platform, ...) change nothing.
  static char fallbackName[] = "kestrine-check";
  int qtArgc = 1;
  char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
  kestrine::TApplication app(qtArgc, qtArgv);
  kestrine::InstallFontStandIns();

  kestrine::TCheckRun run;
  kestrine::TMain Main(run);
  // A cancelled dialog posted a quit: the loop ends at once, no window shown.
  if (!Main.QuitRequested()) Main.show();
  return app.exec();
}
