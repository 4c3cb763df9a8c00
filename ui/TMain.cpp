#include "TMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QResizeEvent>

#include <exception>

#include "application_title.h"
#include "error_box.h"
#include "qt_narrow_text.h"
#include "shown_text.h"
#include "ui_MainWin.h"
#include "window_controls.h"

namespace kestrine {
namespace {

// Dynamic properties by which the definition says what Qt's form format
// cannot: uic sets them on the widgets, the window applies them.
constexpr const char* kFontPixelSize = "fontPixelSize";
constexpr const char* kDesignedPosition = "designedPosition";
constexpr const char* kItemHeight = "itemHeight";
constexpr const char* kNameFilter = "nameFilter";

void ApplyFontPixelSize(QWidget& widget) {
  const QVariant size = widget.property(kFontPixelSize);
  if (!size.isValid()) return;
  QFont font = widget.font();
  font.setPixelSize(size.toInt());
  widget.setFont(font);
}

// A hidden pane learns its size only when the window is first shown, and then
// lays out every line it holds again. Handing it its size now, while it is
// still empty, makes that first show cheap however much the check fills in.
void SettlePaneSizes(QWidget& window) {
  for (QPlainTextEdit* pane : window.findChildren<QPlainTextEdit*>()) {
    QList<QWidget*> parts = pane->findChildren<QWidget*>();
    parts.prepend(pane);
    for (QWidget* part : parts) {
      if (!part->testAttribute(Qt::WA_PendingResizeEvent)) continue;
      QResizeEvent resize(part->size(), QSize());
      QCoreApplication::sendEvent(part, &resize);
      part->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
  }
}

// The focus starts in the first component of the tab order, as the window's
// platform puts it there; given while the window is hidden, it is taken when
// the window first becomes active.
void FocusFirstTabStop(QWidget& window) {
  for (QWidget* widget = window.nextInFocusChain(); widget != &window;
       widget = widget->nextInFocusChain()) {
    if (widget->window() == &window && (widget->focusPolicy() & Qt::TabFocus) &&
        widget->isEnabled() && !widget->isHidden()) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

}  // namespace

TMain::TMain(TCheckRun& run, QWidget* parent) : QWidget(parent) {
  LoadDefinition();
  ApplyWhatUicDrops();
  SettlePaneSizes(*this);
  FocusFirstTabStop(*this);
  // The platform's creation step: what goes wrong in the run is reported, and
  // the window opens with what the run had filled in by then.
  try {
    run.FormCreate(*this);
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  }
}

TMain::~TMain() = default;

void TMain::LoadDefinition() {
  Ui::Main ui;
  ui.setupUi(this);
  SourceMemo = ui.SourceMemo;
  ConformMemo = ui.ConformMemo;
  MissingMemo = ui.MissingMemo;
  IgnoreMemo = ui.IgnoreMemo;
  SourceLbl = ui.SourceLbl;
  ConformLbl = ui.ConformLbl;
  MissingLbl = ui.MissingLbl;
  IgnoreLbl = ui.IgnoreLbl;
  ItemsSrcLst = ui.ItemsSrcLst;
  DuplicateMemo = ui.DuplicateMemo;
  DuplicateLbl = ui.DuplicateLbl;
  FilenameLbl = ui.FilenameLbl;
  VersionLbl = ui.VersionLbl;
  OpenDlg = ui.OpenDlg;
}

void TMain::ApplyWhatUicDrops() {
  // The window's own font first, so the panes' sizes override what they inherit.
  ApplyFontPixelSize(*this);
  for (QWidget* child : findChildren<QWidget*>()) ApplyFontPixelSize(*child);

  // A tool window's border without Qt::Tool: on X11 a tool window is a utility
  // window that task bars leave out, and the program must keep its entry.
  // Title bar with a close box only; the fixed size makes it not resizable.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(size());
  move(property(kDesignedPosition).toPoint());
  setBackgroundRole(QPalette::Button);
  // Labels size themselves to their text, the definition's included.
  for (QLabel* label : findChildren<QLabel*>()) label->adjustSize();

  const int itemHeight = ItemsSrcLst->property(kItemHeight).toInt();
  for (int row = 0; row < ItemsSrcLst->count(); ++row) {
    ItemsSrcLst->item(row)->setSizeHint(QSize(ItemsSrcLst->width(), itemHeight));
  }

  // The dialog's title passes through narrow text as every caption does.
  OpenDlg->setWindowTitle(QStringFromNarrow(NarrowFromQString(OpenDlg->windowTitle())));
  const QString filter = OpenDlg->property(kNameFilter).toString();
  OpenDlg->setNameFilter(filter);
  OpenDlg->selectNameFilter(filter);
}

void TMain::SetApplicationTitle(const TNarrowText& title) {
  KeepApplicationTitle(QStringFromNarrow(title));
}

void TMain::SetCaption(const TNarrowText& caption) {
  setWindowTitle(QStringFromNarrow(caption));
}

void TMain::SetLabel(TLabel label, const TNarrowText& text) {
  QLabel* target = LabelControl(*this, label);
  target->setText(QStringFromNarrow(text));
  target->adjustSize();
}

void TMain::ClearPane(TPane pane) {
  PaneControl(*this, pane)->clear();
}

void TMain::AppendLines(TPane pane, const TPaneRows& rows) {
  // A line feed is the one line break appendPlainText takes, and no shown row holds one.
  PaneControl(*this, pane)->appendPlainText(QString::fromStdString(ShownRows(rows, "\n")));
}

std::optional<std::string> TMain::ExecuteOpenDialog() {
  // Qt's dialog would reopen where it was last used; this one starts in the
  // current folder, every time.
  OpenDlg->setDirectory(QDir::currentPath());
  if (OpenDlg->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = OpenDlg->selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QFile::encodeName(files.first()).toStdString();
}

void TMain::RequestQuit() {
  QuitWasRequested = true;
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                            Qt::QueuedConnection);
}

std::vector<TNarrowText> TMain::ReferenceNames() const {
  std::vector<TNarrowText> names;
  names.reserve(static_cast<std::size_t>(ItemsSrcLst->count()));
  for (int row = 0; row < ItemsSrcLst->count(); ++row) {
    names.push_back(NarrowFromQString(ItemsSrcLst->item(row)->text()));
  }
  return names;
}

}  // namespace kestrine
