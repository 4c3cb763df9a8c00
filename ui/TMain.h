// The main window: the definition MainWin.ui, loaded when the window is made,
// and the check run, which fills it in before it is first shown.
//
//   TMain(run) -> setupUi -> what the definition cannot say -> run.FormCreate(*this)
//              -> dialog -> panes filled (or error box, or quit requested)
//
// The window only shows texts: the check itself lives in the core.
#pragma once

#include <QWidget>

#include "check_run.h"
#include "main_view.h"

class QFileDialog;
class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace kestrine {

class TMain : public QWidget, public TMainView {
  Q_OBJECT

 public:
  // Creates the window and runs the check; an error that leaves the run is
  // shown in the error box and the window is made all the same.
  explicit TMain(TCheckRun& run, QWidget* parent = nullptr);
  ~TMain() override;

  // The components, owned by the window.
  QPlainTextEdit* SourceMemo;
  QPlainTextEdit* ConformMemo;
  QPlainTextEdit* MissingMemo;
  QPlainTextEdit* IgnoreMemo;
  QLabel* SourceLbl;
  QLabel* ConformLbl;
  QLabel* MissingLbl;
  QLabel* IgnoreLbl;
  QListWidget* ItemsSrcLst;
  QPlainTextEdit* DuplicateMemo;
  QLabel* DuplicateLbl;
  QLabel* FilenameLbl;
  QLabel* VersionLbl;
  QFileDialog* OpenDlg;

  // True once the run asked the program to end: the window is then never shown.
  bool QuitRequested() const { return QuitWasRequested; }

  void SetApplicationTitle(const TNarrowText& title) override;
  void SetCaption(const TNarrowText& caption) override;
  void SetLabel(TLabel label, const TNarrowText& text) override;
  void ClearPane(TPane pane) override;
  void AppendLines(TPane pane, const TPaneRows& rows) override;
  std::optional<std::string> ExecuteOpenDialog() override;
  void RequestQuit() override;
  std::vector<TNarrowText> ReferenceNames() const override;

 private:
  void LoadDefinition();
  void ApplyWhatUicDrops();

  bool QuitWasRequested = false;
};

}  // namespace kestrine
