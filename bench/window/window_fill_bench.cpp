// kestrine-window-bench: how long the real main window takes to check a file
// and show it, next to the toolkit's own floor, a bare QPlainTextEdit given
// the same file's text in one call. One case per process, so that the peak
// memory printed is that case's alone.
//
//   kestrine-window-bench window FILE   the check run into TMain; the file
//                                       dialog is answered by a timer
//   kestrine-window-bench bare FILE     QFile -> QString -> setPlainText
//   kestrine-window-bench bare-append FILE   the same with appendPlainText
//
// Prints "CASE SECONDS CPU_SECONDS PEAK_RSS_KIB LINES": the wall-clock and CPU
// time from the file being chosen to the window painted once (the CPU time is
// the steadier figure while other work shares the machine), the process's peak
// resident memory, and the lines of the pane that shows the source (a check
// that the work was done).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "TMain.h"
#include "application.h"
#include "check_run.h"
#include "font_stand_ins.h"

namespace {

// CPU seconds of the whole process so far, every thread.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The wall clock and the CPU clock, started together.
struct TClocks {
  QElapsedTimer Wall;
  double CpuAtStart = 0;
  void Start() {
    CpuAtStart = ProcessCpuSeconds();
    Wall.start();
  }
};

long PeakResidentKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Shows the widget and lets it paint once.
void ShowAndPaint(QWidget& widget) {
  widget.show();
  QCoreApplication::processEvents();
  widget.repaint();
}

// Prints the figures and ends the process at once: tearing down a big
// document takes seconds that nobody waits for in the program.
[[noreturn]] void Report(const char* name, const TClocks& clocks, int lines) {
  const double seconds = static_cast<double>(clocks.Wall.nsecsElapsed()) / 1e9;
  const double cpuSeconds = ProcessCpuSeconds() - clocks.CpuAtStart;
  std::printf("%s %.4f %.4f %ld %d\n", name, seconds, cpuSeconds, PeakResidentKib(), lines);
  std::fflush(stdout);
  std::_Exit(0);
}

int RunWindow(const QString& path) {
  // Answers the file dialog as soon as it is up, as a user typing the path
  // would; the clock starts when the file is chosen.
  TClocks clocks;
  QTimer answerer;
  answerer.setInterval(1);
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (nameBox == nullptr) return;
    answerer.stop();
    nameBox->setText(path);
    clocks.Start();
    static_cast<QDialog*>(dialog)->accept();
  });
  answerer.start();

  kestrine::TCheckRun run;
  kestrine::TMain main(run);
  if (!clocks.Wall.isValid()) {
    std::fprintf(stderr, "kestrine-window-bench: the file dialog was never answered\n");
    return 1;
  }
  ShowAndPaint(main);
  Report("window", clocks, main.SourceMemo->blockCount());
}

int RunBare(const QString& path, bool append) {
  // Set up as the window's panes are: no wrapping, the pane font.
  QPlainTextEdit edit;
  edit.setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font(QStringLiteral("Terminal"));
  font.setPixelSize(13);
  edit.setFont(font);
  edit.resize(337, 201);

  TClocks clocks;
  clocks.Start();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "kestrine-window-bench: %s: %s\n", qPrintable(path),
                 qPrintable(file.errorString()));
    return 1;
  }
  const QString text = QString::fromUtf8(file.readAll());
  if (append) {
    edit.appendPlainText(text);
  } else {
    edit.setPlainText(text);
  }
  file.close();
  ShowAndPaint(edit);
  Report(append ? "bare-append" : "bare", clocks, edit.blockCount());
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "window" && mode != "bare" && mode != "bare-append") {
    std::fprintf(stderr, "usage: kestrine-window-bench window|bare|bare-append FILE\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  kestrine::TApplication app(qtArgc, argv);
  kestrine::InstallFontStandIns();
  const QString path = QFile::decodeName(argv[2]);
  return mode == "window" ? RunWindow(path) : RunBare(path, mode == "bare-append");
}
