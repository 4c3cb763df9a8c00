// Runs the real main window the way a user would: the file dialog gets a typed
// path (or is cancelled), every error box is read and closed with OK. Tests
// then look at what the window shows.
#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "TMain.h"
#include "check_run.h"

namespace kestrine::testing {

// Creates the program's application object once per test program, on Qt's
// offscreen platform unless QT_QPA_PLATFORM names another, with the program's
// font stand-ins.
void EnsureWindowApplication();

// What the user does in the file dialog.
struct TDialogAnswer {
  enum TKind {
    Type,    // types Path into the file name box and presses Open
    Cancel,  // presses Cancel
    Force,   // makes the dialog return Path even where Qt's dialog would not
             // (a folder: Qt's dialog opens it instead of returning it)
  };
  TKind Kind = Cancel;
  std::string Path;
  // The name box has the keyboard focus before the answer, as it has once the
  // dialog's window is active; otherwise the answer comes when it comes.
  bool NameBoxFocused = false;
};

// The dialog's settings at the moment it was on screen.
struct TSeenDialog {
  bool Shown = false;
  bool StayedOpen = false;  // the answer did not close it
  QString Title;
  QStringList NameFilters;
  QString SelectedNameFilter;
  QFileDialog::FileMode FileMode = QFileDialog::AnyFile;
  QFileDialog::AcceptMode AcceptMode = QFileDialog::AcceptOpen;
  QFileDialog::Options Options;
  QString Directory;
  bool Modal = false;
  bool SizeGripEnabled = false;
};

struct TSeenErrorBox {
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons Buttons;
};

// Answers every modal window that comes up while it lives: the file dialog
// with the answer, error boxes with OK.
class TModalAnswerer : public QObject {
 public:
  explicit TModalAnswerer(TDialogAnswer answer = {});

  const TSeenDialog& Dialog() const { return SeenDialog; }
  const std::vector<TSeenErrorBox>& ErrorBoxes() const { return SeenErrorBoxes; }

 private:
  void AnswerActiveModal();
  void AnswerDialog(QFileDialog& dialog);
  void AnswerErrorBox(QMessageBox& box);

  TDialogAnswer Answer;
  QTimer Ticker;
  QPointer<QWidget> Answered;
  int TicksSinceAnswer = 0;
  TSeenDialog SeenDialog;
  std::vector<TSeenErrorBox> SeenErrorBoxes;
};

struct TWindowRun {
  std::unique_ptr<TCheckRun> Run;
  std::unique_ptr<TMain> Main;
  TSeenDialog Dialog;
  std::vector<TSeenErrorBox> ErrorBoxes;
  // After a cancelled dialog, the message loop is entered as the program
  // does: its exit code (0 when the posted quit ended it).
  int LoopExitCode = -1;
};

// Creates the main window, which runs the check, answering its dialog.
TWindowRun OpenWindow(const TDialogAnswer& answer);

// The five panes' texts as UTF-8, lines joined with "\n".
struct TPaneTexts {
  std::string Source, Conform, Missing, Ignore, Duplicate;
};
TPaneTexts PaneTexts(const TMain& main);

// Checks the file at path in a real window, its path typed into the dialog.
TPaneTexts CheckFileInWindow(const std::string& path);

}  // namespace kestrine::testing
