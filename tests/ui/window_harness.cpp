#include "window_harness.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>

#include "application.h"
#include "font_stand_ins.h"

namespace kestrine::testing {
namespace {

// Bounds on every wait, so a fault shows as a failure and never as a hang.
constexpr int kTickMilliseconds = 10;
constexpr int kTicksBeforeGivingUp = 500;
constexpr int kLoopGuardMilliseconds = 30000;
constexpr int kLoopGuardExitCode = 99;

std::string Utf8(const QString& text) {
  return text.toStdString();
}

// The offscreen platform cannot tell a window manager about a fixed size, and
// says so for every window: that is no news to these tests.
QtMessageHandler PreviousMessageHandler = nullptr;

void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(QLatin1String("does not support propagateSizeHints"))) return;
  if (PreviousMessageHandler != nullptr) {
    PreviousMessageHandler(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(text));
  }
}

}  // namespace

void EnsureWindowApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "kestrine-window-tests";
  static char* argv[] = {name, nullptr};
  // Lives until the test program ends, as the program's own does.
  static TApplication* application = new TApplication(argc, argv);
  // Closing a dialog must not end a later test's message loop.
  application->setQuitOnLastWindowClosed(false);
  PreviousMessageHandler = qInstallMessageHandler(QuietOffscreenNotes);
  InstallFontStandIns();
}

TModalAnswerer::TModalAnswerer(TDialogAnswer answer) : Answer(std::move(answer)) {
  Ticker.setInterval(kTickMilliseconds);
  connect(&Ticker, &QTimer::timeout, this, [this] { AnswerActiveModal(); });
  Ticker.start();
}

void TModalAnswerer::AnswerActiveModal() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) {
    Answered = nullptr;
    return;
  }
  if (modal == Answered) {
    // The answer did not close it: give up on it rather than hang.
    if (++TicksSinceAnswer > kTicksBeforeGivingUp) {
      if (qobject_cast<QFileDialog*>(modal) != nullptr) SeenDialog.StayedOpen = true;
      modal->close();
    }
    return;
  }
  Answered = modal;
  TicksSinceAnswer = 0;
  if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
    AnswerDialog(*dialog);
  } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    AnswerErrorBox(*box);
  }
}

void TModalAnswerer::AnswerDialog(QFileDialog& dialog) {
  SeenDialog.Shown = true;
  SeenDialog.Title = dialog.windowTitle();
  SeenDialog.NameFilters = dialog.nameFilters();
  SeenDialog.SelectedNameFilter = dialog.selectedNameFilter();
  SeenDialog.FileMode = dialog.fileMode();
  SeenDialog.AcceptMode = dialog.acceptMode();
  SeenDialog.Options = dialog.options();
  SeenDialog.Directory = dialog.directory().absolutePath();
  SeenDialog.Modal = dialog.isModal();
  SeenDialog.SizeGripEnabled = dialog.isSizeGripEnabled();

  const QString path = QString::fromStdString(Answer.Path);
  if (Answer.Kind == TDialogAnswer::Cancel) {
    dialog.reject();
    return;
  }
  // The path goes into the name box as typed. QFileDialog::selectFile would
  // leave the box alone while it has the keyboard focus, which the dialog gets
  // only once its window is active: the dialog would then return its folder,
  // or not, as the timing fell.
  auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (nameBox == nullptr) {
    dialog.reject();
    return;
  }
  if (Answer.NameBoxFocused) {
    dialog.activateWindow();
    nameBox->setFocus();
    QCoreApplication::processEvents();
  }
  nameBox->setText(path);
  if (Answer.Kind == TDialogAnswer::Type) {
    // What the Open button does.
    static_cast<QDialog&>(dialog).accept();
  } else {
    // Past the button, which would open a folder instead of returning it.
    static_cast<QDialog&>(dialog).done(QDialog::Accepted);
  }
}

void TModalAnswerer::AnswerErrorBox(QMessageBox& box) {
  SeenErrorBoxes.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons()});
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
    ok->click();
  } else {
    box.done(0);
  }
}

TWindowRun OpenWindow(const TDialogAnswer& answer) {
  EnsureWindowApplication();
  TWindowRun result;
  TModalAnswerer answerer(answer);
  result.Run = std::make_unique<TCheckRun>();
  result.Main = std::make_unique<TMain>(*result.Run);
  if (result.Main->QuitRequested()) {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kLoopGuardExitCode); });
    guard.start(kLoopGuardMilliseconds);
    result.LoopExitCode = QApplication::exec();
  }
  result.Dialog = answerer.Dialog();
  result.ErrorBoxes = answerer.ErrorBoxes();
  return result;
}

TPaneTexts PaneTexts(const TMain& main) {
  return {Utf8(main.SourceMemo->toPlainText()), Utf8(main.ConformMemo->toPlainText()),
          Utf8(main.MissingMemo->toPlainText()), Utf8(main.IgnoreMemo->toPlainText()),
          Utf8(main.DuplicateMemo->toPlainText())};
}

TPaneTexts CheckFileInWindow(const std::string& path) {
  const TWindowRun run = OpenWindow({TDialogAnswer::Type, path});
  return PaneTexts(*run.Main);
}

}  // namespace kestrine::testing
