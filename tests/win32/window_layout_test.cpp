// The native window as the definition lays it out: place, size, border,
// components, fonts, texts, settings, tab order, and the dialog's settings.
// Looked at after a cancelled dialog, when the run has set its captions and
// every other text is still the definition's.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "built_in_names.h"
#include "captions.h"
#include "language_file_reader.h"
#include "narrow_text.h"
#include "open_dialog.h"
#include "shown_wide_text.h"
#include "wide_text_win.h"
#include "window_harness.h"

namespace kestrine::testing {
namespace {

TWindowRun& CancelledRun() {
  // One window for all these tests; it lives as long as the test program.
  static TWindowRun* run = [] {
    auto* opened = new TWindowRun(OpenWindow({false, {}}));
    // The cancelled run has asked the thread to quit. The request is taken off the queue here, or
    // it would end the next message loop that a test runs on this thread.
    TakeQuitRequest();
    return opened;
  }();
  return *run;
}

TMain& CancelledWindow() {
  return *CancelledRun().Main;
}

// Looks among the window's own handle members, whereas the harness function with two parameters
// goes by control ids. It throws on an unknown name, so that no check is made on a null handle.
HWND Component(const char* name) {
  TMain& main = CancelledWindow();
  const std::pair<const char*, HWND> components[] = {
      {"SourceLbl", main.SourceLbl},       {"SourceMemo", main.SourceMemo},
      {"ConformLbl", main.ConformLbl},     {"ConformMemo", main.ConformMemo},
      {"MissingLbl", main.MissingLbl},     {"MissingMemo", main.MissingMemo},
      {"IgnoreLbl", main.IgnoreLbl},       {"IgnoreMemo", main.IgnoreMemo},
      {"DuplicateLbl", main.DuplicateLbl}, {"DuplicateMemo", main.DuplicateMemo},
      {"VersionLbl", main.VersionLbl},     {"FilenameLbl", main.FilenameLbl},
      {"ItemsSrcLst", main.ItemsSrcLst}};
  for (const auto& [componentName, handle] : components) {
    if (std::string(componentName) == name) return handle;
  }
  throw std::runtime_error(std::string("no component ") + name);
}

RECT PlaceInClientArea(HWND control) {
  RECT place{};
  GetWindowRect(control, &place);
  // GetWindowRect answers in screen coordinates. The rectangle is converted as two points, its top
  // left and bottom right corners, into those of the parent's client area, which the definition
  // uses.
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

LONG_PTR Style(HWND window) {
  return GetWindowLongPtrW(window, GWL_STYLE);
}

LONG_PTR ExtendedStyle(HWND window) {
  return GetWindowLongPtrW(window, GWL_EXSTYLE);
}

std::wstring ClassName(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

LOGFONTW FontOf(HWND window) {
  LOGFONTW font{};
  const auto handle = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
  // A null handle means the control was never given a font and draws with the system's default.
  EXPECT_NE(handle, nullptr);
  GetObjectW(handle, sizeof font, &font);
  return font;
}

// The face the system's font mapper picked for what was asked.
std::wstring FaceInUse(HWND window) {
  const HDC context = GetDC(window);
  const HGDIOBJ previous =
      SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(context, LF_FACESIZE, face);
  // A font must not stay selected in a context that is given back, so the earlier one is put back
  // first.
  SelectObject(context, previous);
  ReleaseDC(window, context);
  return face;
}

// Measures the control's present text with the control's own font, as one line. A fresh context
// holds a default font, so without the selection the width would belong to another face.
SIZE TextExtent(HWND window) {
  const std::wstring text = ShownWide(ControlText(window));
  const HDC context = GetDC(window);
  const HGDIOBJ previous =
      SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(context, previous);
  ReleaseDC(window, context);
  return size;
}

const std::wstring kWindowFont = L"ＭＳ Ｐゴシック";
const std::wstring kPaneFont = L"Terminal";

// Decides which checks apply: a label is measured against its text, a pane by all four edges, and
// the list has no text compared.
enum class TKind { Label, Pane, List };

struct TComponentCase {
  const char* Name;
  TKind Kind;
  // Holds edges, not sizes: right and bottom are the first pixels outside the control.
  RECT Place;  // a label's size is its text's: only its position counts
  // Points at one of the two names above, which live as long as the program.
  const std::wstring* Family;
  int Height;
  std::string Text;
};

void PrintTo(const TComponentCase& c, std::ostream* out) {
  *out << c.Name;
}

// The captions as the run sets them: through narrow text.
std::string Shown(const char* utf8) {
  return Utf8FromNarrow(NarrowFromUtf8(utf8));
}

// The panes are 337 wide and 201 high: from 8 to 345 and from 24 to 225 for the first. Labels
// leave right and bottom at 0, which is never compared. The captions go through Shown because the
// run sets them as narrow text, while the panes and the file name label still carry their
// component names.
const TComponentCase kComponents[] = {
    {"SourceLbl", TKind::Label, {8, 8, 0, 0}, &kWindowFont, 12, Shown(SourceCaption)},
    {"SourceMemo", TKind::Pane, {8, 24, 345, 225}, &kPaneFont, 13, "SourceMemo"},
    {"ConformLbl", TKind::Label, {8, 240, 0, 0}, &kWindowFont, 12, Shown(ConformCaption)},
    {"ConformMemo", TKind::Pane, {8, 256, 345, 457}, &kPaneFont, 13, "ConformMemo"},
    {"MissingLbl", TKind::Label, {352, 8, 0, 0}, &kWindowFont, 12, Shown(MissingCaption)},
    {"MissingMemo", TKind::Pane, {352, 24, 689, 225}, &kPaneFont, 13, "MissingMemo"},
    {"IgnoreLbl", TKind::Label, {352, 240, 0, 0}, &kWindowFont, 12, Shown(IgnoreCaption)},
    {"IgnoreMemo", TKind::Pane, {352, 256, 689, 457}, &kPaneFont, 13, "IgnoreMemo"},
    {"DuplicateLbl", TKind::Label, {696, 8, 0, 0}, &kWindowFont, 12, Shown(DuplicateCaption)},
    {"DuplicateMemo", TKind::Pane, {696, 24, 1033, 225}, &kPaneFont, 13, "DuplicateMemo"},
    {"VersionLbl", TKind::Label, {8, 472, 0, 0}, &kWindowFont, 12, Shown(ProgramTitle)},
    {"FilenameLbl", TKind::Label, {8, 488, 0, 0}, &kWindowFont, 12, "FilenameLbl"},
    {"ItemsSrcLst", TKind::List, {112, 48, 313, 193}, &kWindowFont, 12, ""},
};

// Carries the row type for the three tests below and has no state; the window they look at is the
// shared one.
class ComponentTest : public ::testing::TestWithParam<TComponentCase> {};

TEST_P(ComponentTest, StandsWhereTheDefinitionPutsIt) {
  const TComponentCase& row = GetParam();
  const HWND control = Component(row.Name);
  const RECT place = PlaceInClientArea(control);
  EXPECT_EQ(place.left, row.Place.left);
  EXPECT_EQ(place.top, row.Place.top);
  if (row.Kind == TKind::Label) {
    // Labels size themselves to their text, the run's captions included.
    const SIZE text = TextExtent(control);
    // The width must match exactly, or a caption would be cut off or leave a gap. The height may
    // exceed the text's.
    EXPECT_EQ(place.right - place.left, text.cx);
    EXPECT_GE(place.bottom - place.top, text.cy);
  } else {
    EXPECT_EQ(place.right, row.Place.right);
    EXPECT_EQ(place.bottom, row.Place.bottom);
  }
}

TEST_P(ComponentTest, UsesItsFontWithTheShiftJisCharacterSet) {
  const TComponentCase& row = GetParam();
  const HWND control = Component(row.Name);
  const LOGFONTW font = FontOf(control);
  EXPECT_EQ(std::wstring(font.lfFaceName), *row.Family);
  // A negative height is the characters' height, without the leading above them.
  EXPECT_EQ(font.lfHeight, -row.Height);
  EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_FALSE(font.lfItalic);
  // The face really used depends on the fonts the machine has, so it is written to the test report
  // and not checked.
  RecordProperty("face_in_use", Utf8FromWide(FaceInUse(control)));
}

TEST_P(ComponentTest, ShowsItsText) {
  const TComponentCase& row = GetParam();
  // The list keeps its content in items, not in its window text; the reference names are compared
  // in a test of their own.
  if (row.Kind == TKind::List) return;
  EXPECT_EQ(ControlText(Component(row.Name)), row.Text);
}

// Uses the row's name as the test's suffix, so a single component can be picked with a filter, as
// in Main/ComponentTest.ShowsItsText/SourceMemo.
INSTANTIATE_TEST_SUITE_P(Main, ComponentTest, ::testing::ValuesIn(kComponents),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MainWindowTest, IsAFixedToolWindowAtItsDesignedPlace) {
  const HWND window = CancelledWindow().Handle();
  RECT frame{}, client{};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  // The system cuts a window down to what the screen holds.
  ASSERT_GE(GetSystemMetrics(SM_CXSCREEN), frame.right)
      << "The desktop is too small for the window; under Wine, a server started without a "
         "display makes one of 1024 x 768";
  // The designed place is the outer frame's; the designed size the client area's.
  EXPECT_EQ(frame.left, 66);
  EXPECT_EQ(frame.top, 17);
  // A client rectangle starts at 0, 0, so right and bottom are the width and height.
  EXPECT_EQ(client.right, 1040);
  EXPECT_EQ(client.bottom, 511);
  EXPECT_TRUE(ExtendedStyle(window) & WS_EX_TOOLWINDOW);
  // WS_CAPTION is made of two bits, so the masked value is compared as a whole; a test for
  // non-zero would pass with just one of them set.
  EXPECT_EQ(Style(window) & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
  // Not resizable, nothing to minimise or maximise.
  EXPECT_FALSE(Style(window) & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
  // A window class may name a system colour instead of a brush. It is then stored as the colour's
  // index plus one, so that index 0 is not taken for no brush.
  EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
  EXPECT_EQ(ControlText(window), ProgramTitle);
  EXPECT_EQ(FontOf(window).lfFaceName, kWindowFont);
}

TEST(MainWindowTest, ItsOwnerCarriesTheTitleOnTheTaskBar) {
  TWindowRun& run = CancelledRun();
  // The main window is a tool window, which gets no task-bar entry of its own. The entry comes
  // from its owner, and the checks below are the conditions for that.
  const HWND owner = GetWindow(run.Main->Handle(), GW_OWNER);
  ASSERT_EQ(owner, run.Application->Handle());
  // A window that is no tool window and has no owner gets the task-bar entry.
  EXPECT_FALSE(ExtendedStyle(owner) & WS_EX_TOOLWINDOW);
  EXPECT_EQ(GetWindow(owner, GW_OWNER), nullptr);
  EXPECT_EQ(ControlText(owner), ProgramTitle);
  RECT frame{};
  GetWindowRect(owner, &frame);
  // The owner has to be visible to get its entry, so it is given no size and nothing of it appears
  // on the screen.
  EXPECT_EQ(frame.right - frame.left, 0);
  EXPECT_EQ(frame.bottom - frame.top, 0);
  // At the centre of the screen, where the dialogs it owns open.
  EXPECT_EQ(frame.left, GetSystemMetrics(SM_CXSCREEN) / 2);
  EXPECT_EQ(frame.top, GetSystemMetrics(SM_CYSCREEN) / 2);
}

TEST(MainWindowTest, CancelledRunShowsNoWindowAndEndsTheLoopWithZero) {
  // A run of its own, because the shared one has already had its quit request taken off the queue
  // and its loop would have nothing to end it.
  TWindowRun run = OpenWindow({false, {}});
  EXPECT_TRUE(run.Main->QuitRequested());
  EXPECT_FALSE(IsWindowVisible(run.Main->Handle()));
  EXPECT_FALSE(IsWindowVisible(run.Application->Handle()));
  // The loop's result is the exit code carried by the quit request.
  EXPECT_EQ(run.Application->Run(run.Main->Handle()), 0);
  EXPECT_TRUE(run.Dialogs->ErrorBoxes.empty());
}

TEST(MainWindowTest, PanesScrollBothWaysHaveNoTextLimitAndCanBeEdited) {
  TMain& main = CancelledWindow();
  for (const HWND pane :
       {main.SourceMemo, main.ConformMemo, main.MissingMemo, main.IgnoreMemo, main.DuplicateMemo}) {
    // After a cancelled dialog a pane's text is still its component name, so it serves to name the
    // pane in a failure.
    SCOPED_TRACE(ControlText(pane));
    EXPECT_EQ(ClassName(pane), L"Edit");
    const LONG_PTR style = Style(pane);
    const LONG_PTR wanted =
        ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE;
    // All the wanted bits must be there, hence the comparison with the full mask and not a test
    // for any one of them.
    EXPECT_EQ(style & wanted, wanted);
    EXPECT_FALSE(style & ES_READONLY);
    // The default limit, about 32,000 characters, would cut a file short.
    EXPECT_GE(SendMessageW(pane, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
  }
}

TEST(MainWindowTest, HiddenListCarriesTheReferenceNamesUnsorted) {
  const HWND list = CancelledWindow().ItemsSrcLst;
  EXPECT_EQ(ClassName(list), L"ListBox");
  EXPECT_FALSE(IsWindowVisible(list));
  // A sorted list would put the names into alphabetical order, and the order of the reference list
  // would be lost.
  EXPECT_FALSE(Style(list) & LBS_SORT);
  EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 12);
  EXPECT_EQ(CancelledWindow().ReferenceNames(), BuiltInReferenceNames());
}

TEST(MainWindowTest, TabsThroughThePanesAndTheHiddenListInTheirOrder) {
  const HWND window = CancelledWindow().Handle();
  std::vector<std::string> order;
  // Tab order is the order of the sibling windows, so walking them from the first child gives the
  // order in which the keyboard would reach them. Controls without WS_TABSTOP, such as the labels,
  // are passed over.
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (!(Style(child) & WS_TABSTOP)) continue;
    const int id = GetDlgCtrlID(child);
    // Turns a control's id back into its row in the definition, which relies on ids running on
    // from that of row 0. Every tab stop must therefore be a component of the definition.
    order.push_back(
        MainWinDefinition().Components[static_cast<std::size_t>(id - ComponentId(0))].Name);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"SourceMemo", "ConformMemo", "MissingMemo",
                                             "IgnoreMemo", "ItemsSrcLst", "DuplicateMemo"}));
  // The keyboard skips the hidden list.
  TMain& main = CancelledWindow();
  // GetNextDlgTabItem passes over controls that are hidden or disabled, so after the ignore pane
  // comes the duplicate pane, although the list stands between them. From the last pane it wraps
  // round to the first.
  EXPECT_EQ(GetNextDlgTabItem(window, main.IgnoreMemo, FALSE), main.DuplicateMemo);
  EXPECT_EQ(GetNextDlgTabItem(window, main.DuplicateMemo, FALSE), main.SourceMemo);
}

TEST(OpenDialogTest, AsksForOneLanguageFileFromTheCurrentFolder) {
  const TSeenDialog& dialog = CancelledRun().Dialogs->Dialog;
  // Nothing below is worth comparing if the dialog was never asked for, as the fields would only
  // hold their defaults.
  ASSERT_TRUE(dialog.Shown);
  // The owner is the application's window, which stands at the centre of the screen, since the
  // main window is not shown yet at that moment.
  EXPECT_EQ(dialog.Owner, CancelledRun().Application->Handle());
  EXPECT_EQ(Utf8FromWide(dialog.Title),
            Shown("Select kestrine language file. / 言語ファイルを指定して下さい。"));
  // The length is given because the text contains zeros, and without it the string would end at
  // the first. It is 27 characters and a zero, then 10 and a zero: 39.
  EXPECT_EQ(dialog.Filter, std::wstring(L"Language files (messages.*)\0messages.*\0", 39));
  // Filters are counted from 1; 0 would stand for a custom filter.
  EXPECT_EQ(dialog.FilterIndex, 1u);
  // A typed name need not exist, nor its folder; one file; resizable; no
  // read-only box.
  EXPECT_EQ(dialog.Flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER));
  EXPECT_TRUE(dialog.DefaultExtension.empty());
  wchar_t folder[MAX_PATH * 4] = {};
  // Read now and not when the dialog was asked for, so the tests must leave the current folder
  // alone.
  GetCurrentDirectoryW(MAX_PATH * 4, folder);
  EXPECT_EQ(dialog.InitialFolder, folder);
  // Paths far beyond 260 characters fit.
  EXPECT_GE(dialog.PathRoom, 32768u);
}

}  // namespace
}  // namespace kestrine::testing
