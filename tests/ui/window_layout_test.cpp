// The window as the definition lays it out: components, fonts, texts, order.
// Looked at after a cancelled dialog, when the run has set its captions and
// every other text is still the definition's.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include "built_in_names.h"
#include "captions.h"
#include "narrow_text.h"
#include "window_harness.h"

namespace kestrine::testing {
namespace {

// The first call opens the window and every later call returns the same one. The run is never
// deleted, so no widget is destroyed while the program's statics go away, when the application
// object may already be gone. A test that changes the window must put it back for the others.
TWindowRun& CancelledRun() {
  // One window for all these tests; it lives as long as the test program.
  static TWindowRun* run = new TWindowRun(OpenWindow({TDialogAnswer::Cancel, {}}));
  return *run;
}

TMain& CancelledWindow() {
  return *CancelledRun().Main;
}

// findChild looks only below the window, so the window's own name is compared first. A name that
// is not found throws, which fails the test with that name instead of going on through a null
// pointer.
QWidget& Component(const char* name) {
  TMain& main = CancelledWindow();
  if (main.objectName() == QLatin1String(name)) return main;
  auto* widget = main.findChild<QWidget*>(QLatin1String(name));
  if (widget == nullptr) throw std::runtime_error(std::string("no component ") + name);
  return *widget;
}

// The full-width letters are outside ASCII and come from UTF-8 source text. Both names must stay
// above kComponents: statics of one file are initialised in order, and the rows copy these
// strings.
const QString kWindowFont = QString::fromUtf8("ＭＳ Ｐゴシック");
const QString kPaneFont = QStringLiteral("Terminal");

struct TComponentRow {
  const char* Name;
  // Held as x, y, width and height, unlike the edges of a Windows RECT.
  QRect Geometry;  // a label's size is its text's: only its position counts
  bool IsLabel;
  QString Family;
  // The family the font system is expected to pick when it is asked for Family.
  QString StandIn;
  int PixelSize;
  QString Text;
};

// googletest finds this by the argument's type and prints the row's name in messages; without it
// the row would appear as raw bytes.
void PrintTo(const TComponentRow& row, std::ostream* out) {
  *out << row.Name;
}

// Only captions, title and list are special here: after a cancelled dialog each pane and the file
// name label still show their own component names. A pane at x 8 with width 337 ends before 345,
// which leaves 7 pixels to the next column at 352.
const TComponentRow kComponents[] = {
    {"SourceLbl", {8, 8, 0, 0}, true, kWindowFont, "IPAPGothic", 12, SourceCaption},
    {"SourceMemo", {8, 24, 337, 201}, false, kPaneFont, "IPAGothic", 13, "SourceMemo"},
    {"ConformLbl", {8, 240, 0, 0}, true, kWindowFont, "IPAPGothic", 12, ConformCaption},
    {"ConformMemo", {8, 256, 337, 201}, false, kPaneFont, "IPAGothic", 13, "ConformMemo"},
    {"MissingLbl", {352, 8, 0, 0}, true, kWindowFont, "IPAPGothic", 12, MissingCaption},
    {"MissingMemo", {352, 24, 337, 201}, false, kPaneFont, "IPAGothic", 13, "MissingMemo"},
    {"IgnoreLbl", {352, 240, 0, 0}, true, kWindowFont, "IPAPGothic", 12, IgnoreCaption},
    {"IgnoreMemo", {352, 256, 337, 201}, false, kPaneFont, "IPAGothic", 13, "IgnoreMemo"},
    {"DuplicateLbl", {696, 8, 0, 0}, true, kWindowFont, "IPAPGothic", 12, DuplicateCaption},
    {"DuplicateMemo", {696, 24, 337, 201}, false, kPaneFont, "IPAGothic", 13, "DuplicateMemo"},
    {"VersionLbl", {8, 472, 0, 0}, true, kWindowFont, "IPAPGothic", 12, ProgramTitle},
    {"FilenameLbl", {8, 488, 0, 0}, true, kWindowFont, "IPAPGothic", 12, "FilenameLbl"},
    {"ItemsSrcLst", {112, 48, 201, 145}, false, kWindowFont, "IPAPGothic", 12, {}},
};

// Empty, since it only ties the row type to the three parameterised tests below.
class ComponentTest : public ::testing::TestWithParam<TComponentRow> {};

TEST_P(ComponentTest, StandsWhereTheDefinitionPutsIt) {
  const TComponentRow& row = GetParam();
  const QWidget& widget = Component(row.Name);
  if (row.IsLabel) {
    EXPECT_EQ(widget.pos(), row.Geometry.topLeft());
    // Labels size themselves to their text.
    EXPECT_EQ(widget.size(), widget.sizeHint());
  } else {
    // For a child widget this is relative to its parent, so the row's numbers are places inside
    // the window's client area.
    EXPECT_EQ(widget.geometry(), row.Geometry);
  }
}

TEST_P(ComponentTest, UsesItsFontOrTheStandIn) {
  const TComponentRow& row = GetParam();
  const QFont font = Component(row.Name).font();
  EXPECT_EQ(font.family(), row.Family);
  EXPECT_EQ(font.pixelSize(), row.PixelSize);
  EXPECT_FALSE(font.bold());
  EXPECT_FALSE(font.italic());
  EXPECT_EQ(QFontInfo(font).family(), row.StandIn);
}

TEST_P(ComponentTest, ShowsItsText) {
  const TComponentRow& row = GetParam();
  const QWidget& widget = Component(row.Name);
  // qobject_cast gives null for another type, so each row takes the branch of its own widget. The
  // list matches neither; its items have a test of their own.
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    EXPECT_EQ(label->text(), row.Text);
    // With automatic format, a text that looks like markup would be rendered instead of shown as
    // it stands.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
  } else if (const auto* pane = qobject_cast<const QPlainTextEdit*>(&widget)) {
    EXPECT_EQ(pane->toPlainText(), row.Text);
  }
}

// The row's name becomes the end of the test's name, as in
// Main/ComponentTest.ShowsItsText/SourceLbl. Names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Main, ComponentTest, ::testing::ValuesIn(kComponents),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MainWindowTest, IsAFixedWindowWithACloseBoxAtItsDesignedPlace) {
  TMain& main = CancelledWindow();
  EXPECT_EQ(main.size(), QSize(1040, 511));
  // A minimum and a maximum equal to the size are what keep the user from resizing the window.
  EXPECT_EQ(main.minimumSize(), QSize(1040, 511));
  EXPECT_EQ(main.maximumSize(), QSize(1040, 511));
  // For a top-level window pos() counts the frame, whereas size() above is the client area alone.
  EXPECT_EQ(main.pos(), QPoint(66, 17));
  // A plain window, not Qt::Tool, so that it keeps its task-bar entry; a title
  // and a close box only (Qt adds the window menu to any window with a box).
  EXPECT_EQ(main.windowFlags(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
  EXPECT_EQ(main.windowTitle(), ProgramTitle);
  EXPECT_EQ(main.font().family(), kWindowFont);
  EXPECT_EQ(main.font().pixelSize(), 12);
  EXPECT_EQ(main.backgroundRole(), QPalette::Button);
  EXPECT_TRUE(main.autoFillBackground());
}

TEST(MainWindowTest, PanesScrollBothWaysAndCanBeEdited) {
  TMain& main = CancelledWindow();
  for (const QPlainTextEdit* pane :
       {main.SourceMemo, main.ConformMemo, main.MissingMemo, main.IgnoreMemo, main.DuplicateMemo}) {
    // Names the pane in a failure message, since all five go through the same checks.
    SCOPED_TRACE(pane->objectName().toStdString());
    EXPECT_EQ(pane->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Long lines scroll sideways.
    EXPECT_EQ(pane->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(pane->isReadOnly());
  }
}

TEST(MainWindowTest, TabsThroughThePanesAndTheHiddenListInTheirOrder) {
  TMain& main = CancelledWindow();
  QStringList order;
  QWidget* widget = main.SourceMemo;
  // The focus chain is a ring, so the walk ends when it is back at its start; the test comes last
  // because the start is also the end. The chain also holds widgets that Tab does not stop at,
  // such as labels, and the focus policy filters them out. Being hidden does not take a widget out
  // of the chain, so the list is found in its place.
  do {
    if (widget->focusPolicy() & Qt::TabFocus) order << widget->objectName();
    widget = widget->nextInFocusChain();
  } while (widget != main.SourceMemo);
  EXPECT_EQ(order, QStringList({"SourceMemo", "ConformMemo", "MissingMemo", "IgnoreMemo",
                                "ItemsSrcLst", "DuplicateMemo"}));
}

TEST(MainWindowTest, ShownWindowShowsEverythingButTheHiddenListAndTheDialog) {
  TMain& main = CancelledWindow();
  // A child counts as visible only when its window is, so the window has to be shown before the
  // checks mean anything.
  main.show();
  for (const char* name :
       {"SourceLbl", "SourceMemo", "ConformLbl", "ConformMemo", "MissingLbl", "MissingMemo",
        "IgnoreLbl", "IgnoreMemo", "DuplicateLbl", "DuplicateMemo", "VersionLbl", "FilenameLbl"}) {
    EXPECT_TRUE(Component(name).isVisible()) << name;
  }
  EXPECT_FALSE(main.ItemsSrcLst->isVisible());
  EXPECT_FALSE(main.OpenDlg->isVisible());
  // The window is shared, so it goes back to the hidden state in which the other tests expect it.
  main.hide();
}

TEST(MainWindowTest, HiddenListCarriesTheReferenceNamesInOrder) {
  TMain& main = CancelledWindow();
  const std::vector<TNarrowText>& names = BuiltInReferenceNames();
  // The loop below indexes names by the list's row, so both counts must hold before it starts.
  ASSERT_EQ(names.size(), 373u);
  ASSERT_EQ(main.ItemsSrcLst->count(), 373);
  EXPECT_FALSE(main.ItemsSrcLst->isSortingEnabled());
  for (int row = 0; row < main.ItemsSrcLst->count(); ++row) {
    const QListWidgetItem& item = *main.ItemsSrcLst->item(row);
    // The names are narrow text and the items are Unicode, so both sides are brought to UTF-8 to
    // be compared.
    ASSERT_EQ(item.text().toStdString(), Utf8FromNarrow(names[static_cast<std::size_t>(row)]))
        << "row " << row;
    EXPECT_EQ(main.ItemsSrcLst->visualItemRect(&item).height(), 12) << "row " << row;
  }
  EXPECT_EQ(main.ReferenceNames(), names);
}

TEST(MainWindowTest, DialogAsksForOneLanguageFileInTheCurrentFolder) {
  const TSeenDialog& dialog = CancelledRun().Dialog;
  // The fields after this one only mean something if the dialog was really asked for.
  ASSERT_TRUE(dialog.Shown);
  EXPECT_EQ(dialog.Title,
            QString::fromUtf8("Select kestrine language file. / 言語ファイルを指定して下さい。"));
  EXPECT_EQ(dialog.NameFilters, QStringList("Language files (messages.*)"));
  EXPECT_EQ(dialog.SelectedNameFilter, "Language files (messages.*)");
  // A typed name is returned even when no such file exists.
  EXPECT_EQ(dialog.FileMode, QFileDialog::AnyFile);
  EXPECT_EQ(dialog.AcceptMode, QFileDialog::AcceptOpen);
  EXPECT_TRUE(dialog.Options.testFlag(QFileDialog::DontUseNativeDialog));
  // Compared with the folder as it is now, so no test in this program may change the current
  // folder after the window is opened.
  EXPECT_EQ(dialog.Directory, QDir::currentPath());
  EXPECT_TRUE(dialog.Modal);
  EXPECT_TRUE(dialog.SizeGripEnabled);
}

}  // namespace
}  // namespace kestrine::testing
