// kestrine-bare-dialog: the least a Qt Widgets program does to ask for a file,
// the floor that the checker's start-up is measured against.
#include <QApplication>
#include <QFileDialog>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QFileDialog dialog(nullptr, QStringLiteral("Bare file dialog"));
  dialog.setNameFilter(QStringLiteral("Language files (messages.*)"));
  dialog.exec();
  return 0;
}
