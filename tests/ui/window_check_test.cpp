// The window after a check: what the panes and labels show for a file, for a
// file that cannot be opened, and for a cancelled dialog.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "application_title.h"
#include "built_in_names.h"
#include "captions.h"
#include "language_file_reader.h"
#include "temp_file.h"
#include "window_harness.h"

namespace kestrine::testing {
namespace {

std::string Text(const QLabel& label) {
  return label.text().toStdString();
}

// Builds the Missing pane's text for a file that gives the first firstMissing reference names and
// no others. With 1, the list starts at names[1]; a count at or past the end gives "".
std::string MissingFrom(std::size_t firstMissing) {
  std::string text;
  const std::vector<TNarrowText>& names = BuiltInReferenceNames();
  for (std::size_t i = firstMissing; i < names.size(); ++i) {
    if (!text.empty()) text += '\n';
    text += Utf8FromNarrow(names[i]) + "=";
  }
  return text;
}

// Makes a folder the current one for a while, as a user's shell would.
class TCurrentFolder {
 public:
  // Previous is filled before the folder changes, so the destructor can go back to it.
  explicit TCurrentFolder(const std::string& folder) : Previous(QDir::currentPath()) {
    if (!QDir::setCurrent(QString::fromStdString(folder))) throw std::runtime_error(folder);
  }
  ~TCurrentFolder() { QDir::setCurrent(Previous); }

 private:
  QString Previous;
};

TEST(WindowCheckTest, PanesShowEveryKindOfLine) {
  const std::vector<TNarrowText>& names = BuiltInReferenceNames();
  const std::string first = names[0], second = names[1], third = names[2];
  const TTempFile file(";comment=with equals\r\n" + first + "=First\r\nno equals sign\r\n " +
                       second + "=after a blank\r\n" + first + "=again\r\nUnknown_Key=one\r\n" +
                       "Unknown_Key=two\r\n=empty key\r\n" + first + "=third\r\n" + second +
                       "=日本語のテキスト\r\n" + third + "=\r\n");

  const TWindowRun run = OpenWindow({TDialogAnswer::Type, file.Path()});

  EXPECT_TRUE(run.ErrorBoxes.empty());
  EXPECT_FALSE(run.Main->QuitRequested());
  const TPaneTexts panes = PaneTexts(*run.Main);
  EXPECT_EQ(panes.Source, "  1: ;comment=with equals\n  2: " + first + "=First\n" +
                              "  3: no equals sign\n  4:  " + second + "=after a blank\n  5: " +
                              first + "=again\n  6: Unknown_Key=one\n  7: Unknown_Key=two\n" +
                              "  8: =empty key\n  9: " + first + "=third\n 10: " + second +
                              "=日本語のテキスト\n 11: " + third + "=");
  EXPECT_EQ(panes.Conform,
            "  2: " + first + "=First\n 10: " + second + "=日本語のテキスト\n 11: " + third + "=");
  EXPECT_EQ(panes.Ignore, "  4:  " + second +
                              "=after a blank\n  6: Unknown_Key=one\n  7: Unknown_Key=two\n"
                              "  8: =empty key");
  EXPECT_EQ(panes.Duplicate, "2 and 5: " + first + "=\n2 and 9: " + first + "=");
  // The file gives names 0, 1 and 2, so the missing ones start at index 3.
  EXPECT_EQ(panes.Missing, MissingFrom(3));

  EXPECT_EQ(Text(*run.Main->FilenameLbl), file.Path());
  EXPECT_EQ(Text(*run.Main->VersionLbl), ProgramTitle);
  EXPECT_EQ(run.Main->windowTitle(), ProgramTitle);
  EXPECT_EQ(ApplicationTitle(), ProgramTitle);
}

TEST(WindowCheckTest, CompleteExampleLeavesNothingMissing) {
  const std::string path = KESTRINE_EXAMPLES_DIR "/messages.eng";
  const TPaneTexts panes = CheckFileInWindow(path);
  EXPECT_EQ(panes.Missing, "");
  EXPECT_EQ(panes.Duplicate, "");
  EXPECT_EQ(panes.Ignore, "");
  // Rows are joined by line breaks with none at the end, so 373 rows hold 372 breaks.
  EXPECT_EQ(std::count(panes.Conform.begin(), panes.Conform.end(), '\n') + 1, 373);
}

// One way for opening to fail. The paths are functions because the temporary folder is known only
// once the test runs.
struct TFailureRow {
  const char* Name;
  TDialogAnswer::TKind Answer;
  bool NameBoxFocused;
  std::string (*Typed)(const TTempFile& file);     // what the user gives the dialog
  std::string (*FullPath)(const TTempFile& file);  // the path the window shows
  int Reason;
};

// GoogleTest finds this by name and prints the row's name instead of the raw bytes of its
// pointers.
void PrintTo(const TFailureRow& row, std::ostream* out) {
  *out << row.Name;
}

// The first two rows type a bare name and expect the full path, so they rely on the test having
// made the file's folder the current one. The path below a regular file fails with ENOTDIR, not
// ENOENT.
const TFailureRow kFailures[] = {
    {"NameOfAMissingFileTyped", TDialogAnswer::Type, false,
     [](const TTempFile&) { return std::string("messages.missing"); },
     [](const TTempFile& file) { return file.Folder() + "/messages.missing"; }, ENOENT},
    {"NameOfAMissingFileTypedIntoTheFocusedBox", TDialogAnswer::Type, true,
     [](const TTempFile&) { return std::string("messages.missing"); },
     [](const TTempFile& file) { return file.Folder() + "/messages.missing"; }, ENOENT},
    {"PathBelowAFile", TDialogAnswer::Type, false,
     [](const TTempFile& file) { return file.Path() + "/messages.eng"; },
     [](const TTempFile& file) { return file.Path() + "/messages.eng"; }, ENOTDIR},
    {"Folder", TDialogAnswer::Force, false, [](const TTempFile& file) { return file.Folder(); },
     [](const TTempFile& file) { return file.Folder(); }, EISDIR},
    // Once the dialog's window is active its name box has the focus; the
    // folder must come back all the same, however quickly the answer comes.
    {"FolderWhileTheNameBoxHasTheFocus", TDialogAnswer::Force, true,
     [](const TTempFile& file) { return file.Folder(); },
     [](const TTempFile& file) { return file.Folder(); }, EISDIR},
};

class WindowFailureTest : public ::testing::TestWithParam<TFailureRow> {};

TEST_P(WindowFailureTest, ErrorBoxComesFirstThenThePartlyFilledWindow) {
  const TFailureRow& row = GetParam();
  const TTempFile file("Author=someone\r\n");
  // Declared after file, so it is destroyed first: the old current folder is back before the
  // temporary one is removed.
  const TCurrentFolder inFileFolder(file.Folder());

  const TWindowRun run = OpenWindow({row.Answer, row.Typed(file), row.NameBoxFocused});

  const std::string path = row.FullPath(file);
  // Stops the test here on any other count, since the next line takes the first box.
  ASSERT_EQ(run.ErrorBoxes.size(), 1u);
  const TSeenErrorBox& box = run.ErrorBoxes[0];
  EXPECT_EQ(box.Caption, ProgramTitle);
  EXPECT_EQ(box.Icon, QMessageBox::Critical);
  EXPECT_EQ(box.Buttons, QMessageBox::Ok);
  const std::string text = box.Text.toStdString();
  EXPECT_NE(text.find(path), std::string::npos) << text;
  // The expected reason is asked of the system rather than spelled out, as its wording differs
  // between systems.
  EXPECT_NE(text.find(std::strerror(row.Reason)), std::string::npos) << text;
  // The system's reason ends in a letter, so a full stop follows it.
  EXPECT_EQ(text.back(), '.') << text;

  EXPECT_FALSE(run.Main->QuitRequested());
  const TPaneTexts panes = PaneTexts(*run.Main);
  // The Source pane is already cleared when opening fails, while the other four still hold their
  // starting texts. Together with the labels below, this pins down how far the run gets before the
  // error.
  EXPECT_EQ(panes.Source, "");
  EXPECT_EQ(panes.Conform, "ConformMemo");
  EXPECT_EQ(panes.Missing, "MissingMemo");
  EXPECT_EQ(panes.Ignore, "IgnoreMemo");
  EXPECT_EQ(panes.Duplicate, "DuplicateMemo");
  EXPECT_EQ(Text(*run.Main->FilenameLbl), path);
  EXPECT_EQ(Text(*run.Main->VersionLbl), ProgramTitle);
  EXPECT_EQ(Text(*run.Main->SourceLbl), SourceCaption);
}

INSTANTIATE_TEST_SUITE_P(Main, WindowFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.Name); });

// OpenWindow enters the message loop only when a quit was requested. An exit code of -1 would mean
// the loop was never entered, and the harness's guard timer would leave its own nonzero code.
TEST(WindowCheckTest, CancelledDialogEndsTheLoopAndFillsNothing) {
  const TWindowRun run = OpenWindow({TDialogAnswer::Cancel, {}});

  EXPECT_TRUE(run.Dialog.Shown);
  EXPECT_TRUE(run.Main->QuitRequested());
  // The posted quit ended the message loop as soon as it ran.
  EXPECT_EQ(run.LoopExitCode, 0);
  EXPECT_FALSE(run.Main->isVisible());
  EXPECT_TRUE(run.ErrorBoxes.empty());
  const TPaneTexts panes = PaneTexts(*run.Main);
  EXPECT_EQ(panes.Source, "SourceMemo");
  EXPECT_EQ(panes.Missing, "MissingMemo");
  EXPECT_EQ(Text(*run.Main->FilenameLbl), "FilenameLbl");
}

// The literal is split before b because a hex escape takes every hex digit that follows, and b is
// one. The line ends in a lone CR, which is enough to end it.
TEST(WindowCheckTest, ALineThatHoldsAControlCharacterStaysOneRow) {
  // C0 8A is an overlong form of a line feed: it decodes to one inside the line.
  const TTempFile file(
      "Author=a\xC0\x8A"
      "b\r");

  const TWindowRun run = OpenWindow({TDialogAnswer::Type, file.Path()});

  const TPaneTexts panes = PaneTexts(*run.Main);
  // The decoded line feed is shown as the visible symbol U+240A, so the row is not broken in two.
  EXPECT_EQ(panes.Source, "  1: Author=a\u240Ab");
  EXPECT_EQ(panes.Conform, "  1: Author=a\u240Ab");
  // A plain text edit keeps one block per line, so a count of 1 proves that no real break got in.
  EXPECT_EQ(run.Main->SourceMemo->blockCount(), 1);
  EXPECT_EQ(run.Main->ConformMemo->blockCount(), 1);
  // The key still compares byte for byte: Author counts as given.
  ASSERT_EQ(BuiltInReferenceNames()[0], "Author");
  EXPECT_EQ(panes.Missing, MissingFrom(1));
}

TPaneRows Rows(std::initializer_list<std::string_view> rows) {
  TPaneRows made;
  for (const std::string_view row : rows) made.AddRow(row);
  return made;
}

// A cancelled dialog leaves a window whose panes still hold their starting texts, which makes it a
// plain base for calling its methods directly.
TEST(WindowCheckTest, PanesTakeRowsAtTheirEnd) {
  TWindowRun run = OpenWindow({TDialogAnswer::Cancel, {}});
  TMain& main = *run.Main;

  // Two rows go in and two lines are added: the line feed inside the first row becomes a symbol.
  main.AppendLines(TPane::Conform, Rows({"a\nb", NarrowFromUtf8("日本")}));
  EXPECT_EQ(main.ConformMemo->toPlainText(), QString::fromUtf8("ConformMemo\na\u240Ab\n日本"));
  main.ClearPane(TPane::Conform);
  // The first row after a clear must start at the top, with no blank line above it. The next call
  // then continues on a new line, giving three blocks in all.
  main.AppendLines(TPane::Conform, Rows({"b"}));
  main.AppendLines(TPane::Conform, Rows({"c\rd\x7F", "e"}));
  EXPECT_EQ(main.ConformMemo->toPlainText(), QString::fromUtf8("b\nc\u240Dd\u2421\ne"));
  EXPECT_EQ(main.ConformMemo->blockCount(), 3);

  const std::string longPath = "/" + std::string(300, 'x') + "/messages.<b>eng</b>";
  main.SetLabel(TLabel::Filename, longPath);
  EXPECT_EQ(Text(*main.FilenameLbl), longPath);
  // The label must have resized itself to the new text, or a path this long would be cut off.
  EXPECT_EQ(main.FilenameLbl->size(), main.FilenameLbl->sizeHint());
}

TEST(WindowCheckTest, FocusStartsInTheFirstPaneAndTabLeavesEveryPane) {
  TWindowRun run = OpenWindow({TDialogAnswer::Cancel, {}});
  // focusWidget names the child that would get the focus, so this works although the window is not
  // on screen.
  EXPECT_EQ(run.Main->focusWidget(), run.Main->SourceMemo);
  // Looks the panes up by type, so a pane added later is covered as well.
  for (const QPlainTextEdit* pane : run.Main->findChildren<QPlainTextEdit*>()) {
    EXPECT_TRUE(pane->tabChangesFocus()) << pane->objectName().toStdString();
  }
}

// Two hundred unknown keys make the Source and Ignore panes far longer than their height, and the
// Missing pane lists the reference names.
TEST(WindowCheckTest, PanesOpenAtTheirEndsAsAppendedLinesLeaveThem) {
  std::string lines;
  for (int line = 1; line <= 200; ++line) lines += "Key" + std::to_string(line) + "=v\r\n";
  const TTempFile file(lines);
  TWindowRun run = OpenWindow({TDialogAnswer::Type, file.Path()});
  TMain& main = *run.Main;
  main.show();
  // Lets the shown window handle its pending events, so that the positions asked for below come
  // from a real layout.
  QCoreApplication::processEvents();
  for (QPlainTextEdit* pane : {main.SourceMemo, main.MissingMemo, main.IgnoreMemo}) {
    EXPECT_TRUE(pane->textCursor().atEnd()) << pane->objectName().toStdString();
    // The block at the top left corner is not the first one, so the pane has really scrolled down.
    EXPECT_GT(pane->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
    EXPECT_TRUE(pane->viewport()->rect().contains(pane->cursorRect().center()))
        << "the caret, after the last line, is in view";
  }
  main.hide();
}

// An object whose event handler fails, as code in the message loop might.
class TFailingObject : public QObject {
 public:
  explicit TFailingObject(std::string message) : Message(std::move(message)) {}
  bool event(QEvent* event) override {
    // Only the event posted by the test throws; all others take the usual path.
    if (event->type() == QEvent::User) throw std::runtime_error(Message);
    return QObject::event(event);
  }

 private:
  std::string Message;
};

TEST(WindowCheckTest, ErrorInTheMessageLoopShowsTheErrorBox) {
  // No window is opened in this test, so the application object and its title have to be set up by
  // hand.
  EnsureWindowApplication();
  KeepApplicationTitle(ProgramTitle);
  // A full stop is added to a message that lacks end punctuation, and "stopped!" stays as it is.
  const std::pair<std::string, std::string> cases[] = {
      {"lost the file", "lost the file."},
      {"stopped!", "stopped!"},
  };
  for (const auto& [message, shown] : cases) {
    SCOPED_TRACE(message);
    // Has to exist before the event is delivered: the error box blocks until this object's timer
    // closes it. A new one each round keeps the count of boxes at one.
    TModalAnswerer answerer;
    TFailingObject failing(message);
    // The event must come from new, as the event queue takes ownership of it and deletes it.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    // Delivers the event to this one object at once, without entering the main loop.
    QCoreApplication::sendPostedEvents(&failing);

    ASSERT_EQ(answerer.ErrorBoxes().size(), 1u);
    EXPECT_EQ(answerer.ErrorBoxes()[0].Text.toStdString(), shown);
    EXPECT_EQ(answerer.ErrorBoxes()[0].Caption, ProgramTitle);
  }
}

}  // namespace
}  // namespace kestrine::testing
