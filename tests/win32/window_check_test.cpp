// The native window checking files: what its panes and labels show, the error
// box when a file cannot be opened, and what the window shows then.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "captions.h"
#include "language_file_reader.h"
#include "narrow_text.h"
#include "shown_wide_text.h"
#include "temp_file.h"
#include "wide_text_win.h"
#include "window_harness.h"

namespace kestrine::testing {
namespace {

// Takes an expected text through narrow text and back to UTF-8, the way the window's own texts go.
// A character the code page lacks then changes on both sides alike.
std::string Shown(const char* utf8) {
  return Utf8FromNarrow(NarrowFromUtf8(utf8));
}

TEST(WindowCheckTest, ShowsEveryPaneWithTheRunsCaptionsAndThePath) {
  const TTempFile file(
      "; comment=1\r\nAuthor=me\r\nNotAKey=x\r\nAuthor=again\r\nSM_Customize=カスタマイズ\r\n");
  // The check runs while the window is being created, so the panes are already filled when this
  // returns.
  TWindowRun run = OpenWindow({true, file.Path()});
  TMain& main = *run.Main;
  EXPECT_TRUE(run.Dialogs->ErrorBoxes.empty());
  EXPECT_FALSE(main.QuitRequested());
  EXPECT_EQ(ControlText(main.SourceMemo),
            "  1: ; comment=1\n  2: Author=me\n  3: NotAKey=x\n  4: Author=again\n"
            "  5: SM_Customize=カスタマイズ");
  EXPECT_EQ(ControlText(main.ConformMemo), "  2: Author=me\n  5: SM_Customize=カスタマイズ");
  EXPECT_EQ(ControlText(main.IgnoreMemo), "  3: NotAKey=x");
  EXPECT_EQ(ControlText(main.DuplicateMemo), "2 and 4: Author=");
  const std::string missing = ControlText(main.MissingMemo);
  // Searching backwards from position 0 can only match at the start, so this reads as "begins
  // with". The missing names keep the order of the reference list.
  EXPECT_EQ(missing.rfind("Target=\nTextFontFolderName=\n", 0), 0u) << missing.substr(0, 80);
  // Of 373 reference names the file has two, Author and SM_Customize, which leaves 371 lines. No
  // line end follows the last, hence 370 breaks.
  EXPECT_EQ(std::count(missing.begin(), missing.end(), '\n'), 371 - 1);
  EXPECT_EQ(ControlText(main.FilenameLbl), Shown(file.Path().c_str()));
  EXPECT_EQ(ControlText(main.VersionLbl), Shown(ProgramTitle));
  EXPECT_EQ(ControlText(run.Application->Handle()), Shown(ProgramTitle));
}

TEST(WindowCheckTest, ShownWindowHasItsTaskBarEntryAndTheFocusInTheFirstPane) {
  const TTempFile file("Author=me\r\n");
  TWindowRun run = OpenWindow({true, file.Path()});
  // Creating the window leaves it hidden; Show() brings up both it and the application's window
  // that carries the task-bar entry.
  EXPECT_FALSE(IsWindowVisible(run.Main->Handle()));
  run.Main->Show();
  EXPECT_TRUE(IsWindowVisible(run.Main->Handle()));
  EXPECT_TRUE(IsWindowVisible(run.Application->Handle()));
  EXPECT_FALSE(IsWindowVisible(run.Main->ItemsSrcLst));
  EXPECT_EQ(GetFocus(), run.Main->SourceMemo);
}

// Lines enough to overflow every pane they fill.
std::string ManyUnknownLines() {
  // None of these keys is a reference name and none repeats. The source and ignore panes get 200
  // lines each and the missing pane gets every reference name, while the other two panes stay
  // short and are not looked at.
  std::string lines;
  for (int line = 1; line <= 200; ++line) lines += "Key" + std::to_string(line) + "=v\r\n";
  return lines;
}

TEST(WindowCheckTest, PanesOpenAtTheirEndsAsAppendedLinesLeaveThem) {
  const TTempFile file(ManyUnknownLines());
  TWindowRun run = OpenWindow({true, file.Path()});
  run.Main->Show();
  for (const HWND pane : {run.Main->SourceMemo, run.Main->MissingMemo, run.Main->IgnoreMemo}) {
    const auto length = static_cast<DWORD>(GetWindowTextLengthW(pane));
    DWORD start = 0, end = 0;
    // An empty selection has equal ends, so both must equal the text's length for the caret to
    // stand at the end.
    SendMessageW(pane, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, length);
    EXPECT_EQ(end, length);
    // A first visible line above 0 shows that the pane has really scrolled, not just moved its
    // caret.
    EXPECT_GT(SendMessageW(pane, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // The last line stands inside the pane.
    const auto lastLine = SendMessageW(pane, EM_GETLINECOUNT, 0, 0) - 1;
    const auto lastLineStart = SendMessageW(pane, EM_LINEINDEX, lastLine, 0);
    const auto place = SendMessageW(pane, EM_POSFROMCHAR, lastLineStart, 0);
    RECT client{};
    GetClientRect(pane, &client);
    // The y coordinate is the high word and is signed: a line scrolled off the top has a negative
    // one, which would look like a large positive number without the cast to short.
    EXPECT_GE(static_cast<short>(HIWORD(place)), 0);
    EXPECT_LT(static_cast<short>(HIWORD(place)), client.bottom);
  }
}

TEST(WindowCheckTest, ChosenFromTheTaskBarTheWindowComesBackWithTheFocusWhereItWas) {
  const TTempFile file(ManyUnknownLines());
  TWindowRun run = OpenWindow({true, file.Path()});
  run.Main->Show();
  // Deliberately not the first pane, which has the focus after Show(). Only so can the end of the
  // test tell a restored focus from one set afresh.
  SetFocus(run.Main->IgnoreMemo);
  // Another window comes to the front, then the task-bar entry is chosen,
  // which activates the application's window.
  const HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPED | WS_VISIBLE,
                                     0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  SetActiveWindow(other);
  // If the main window were still active here, the checks below would pass without anything having
  // been brought back.
  ASSERT_EQ(GetActiveWindow(), other);
  SetActiveWindow(run.Application->Handle());
  EXPECT_EQ(GetActiveWindow(), run.Main->Handle());
  EXPECT_EQ(GetFocus(), run.Main->IgnoreMemo);
  DestroyWindow(other);
}

TEST(WindowCheckTest, LongLineAndLargeFileArriveWhole) {
  // Far beyond an edit control's default limit of about 32,000 characters.
  std::string longLine = "Author=" + std::string(70000, 'x');
  std::string many;
  for (int line = 1; line <= 5000; ++line) many += "Key" + std::to_string(line) + "=v\r\n";
  const TTempFile file(longLine + "\r\n" + many);
  TWindowRun run = OpenWindow({true, file.Path()});
  const std::string source = ControlText(run.Main->SourceMemo);
  // The prefix "  1: " takes 5 characters, so 5 + 7 + 70000 = 70012 are compared.
  EXPECT_EQ(source.substr(0, 5 + longLine.size()), "  1: " + longLine);
  EXPECT_EQ(source.substr(source.size() - 15), "5001: Key5000=v");
  EXPECT_EQ(ControlText(run.Main->ConformMemo), "  1: " + longLine);
  const std::string ignore = ControlText(run.Main->IgnoreMemo);
  // All 5000 short lines are unknown keys, with a break between each two of them.
  EXPECT_EQ(std::count(ignore.begin(), ignore.end(), '\n'), 4999);
}

struct TFailureCase {
  const char* Name;
  bool HoldOpen;  // another handle holds the file, sharing nothing
  // The system error code whose text the box must give.
  DWORD Reason;
};

void PrintTo(const TFailureCase& c, std::ostream* out) {
  *out << c.Name;
}

class WindowOpenFailureTest : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(WindowOpenFailureTest, ShowsTheErrorBoxThenThePartlyFilledWindow) {
  const TTempFile file("Author=me\r\n");
  std::string path = file.Path();
  HANDLE holder = INVALID_HANDLE_VALUE;
  if (GetParam().HoldOpen) {
    // A share mode of 0 makes every other attempt to open the file fail until this handle is
    // closed.
    holder = CreateFileW(ShownWide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  } else {
    // The folder exists and only the name does not, so the reason is a missing file, not a missing
    // path.
    path = file.Folder() + "\\messages.absent";
  }
  TWindowRun run = OpenWindow({true, path});
  // The handle must outlive OpenWindow, since the file is opened in there; closing it sooner would
  // let the check succeed.
  if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);

  // Stops the test here when there is no box, as the next line takes the first one.
  ASSERT_EQ(run.Dialogs->ErrorBoxes.size(), 1u);
  const TSeenErrorBox& box = run.Dialogs->ErrorBoxes[0];
  EXPECT_EQ(box.Type, static_cast<UINT>(MB_OK | MB_ICONERROR));
  EXPECT_EQ(Utf8FromWide(box.Caption), Shown(ProgramTitle));
  EXPECT_EQ(box.Owner, run.Application->Handle());
  // The path and the system's reason; the full stop the box adds.
  EXPECT_EQ(Utf8FromWide(box.Text),
            "Cannot open file \"" + path + "\". " + SystemErrorText(GetParam().Reason) + ".");

  // Unlike a cancelled dialog, a failed open does not end the program. The texts below show how
  // far the run got: path, title and captions are set and the source pane is emptied, while the
  // other four panes still hold the definition's texts.
  TMain& main = *run.Main;
  EXPECT_FALSE(main.QuitRequested());
  EXPECT_EQ(ControlText(main.FilenameLbl), Shown(path.c_str()));
  EXPECT_EQ(ControlText(main.VersionLbl), Shown(ProgramTitle));
  EXPECT_EQ(ControlText(main.SourceLbl), Shown(SourceCaption));
  EXPECT_EQ(ControlText(main.SourceMemo), "");
  EXPECT_EQ(ControlText(main.ConformMemo), "ConformMemo");
  EXPECT_EQ(ControlText(main.MissingMemo), "MissingMemo");
  EXPECT_EQ(ControlText(main.IgnoreMemo), "IgnoreMemo");
  EXPECT_EQ(ControlText(main.DuplicateMemo), "DuplicateMemo");
}

const TFailureCase kFailures[] = {
    {"TypedNameThatDoesNotExist", false, ERROR_FILE_NOT_FOUND},
    {"FileHeldOpenByAnother", true, ERROR_SHARING_VIOLATION},
};

INSTANTIATE_TEST_SUITE_P(Main, WindowOpenFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(WindowCheckTest, FileNameOutsideTheCodePageIsOpenedByItsFullName) {
  // Wanted only for its folder; the file under test is made beside it.
  const TTempFile folder("");
  // Shift-JIS has the Japanese characters but neither "ü" nor "€".
  const std::string path = folder.Folder() + "\\messages.日本ü€";
  const HANDLE file = CreateFileW(ShownWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "Author=me\r\n", 11, &written, nullptr);
  // The handle shares nothing, so it has to be closed before the check can open the file. The 11
  // bytes written are the nine of "Author=me" and the line end.
  CloseHandle(file);
  TWindowRun run = OpenWindow({true, path});
  EXPECT_TRUE(run.Dialogs->ErrorBoxes.empty());
  EXPECT_EQ(ControlText(run.Main->ConformMemo), "  1: Author=me");
}

}  // namespace
}  // namespace kestrine::testing
