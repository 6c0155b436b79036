// A program told to end (as by SIGTERM) ends even while a dialog, a message box
// or a menu is open: the boxes return as if left without an answer, the code
// after them runs, then the main window closes and the program's loop ends with 0.
#include "tests/support/PlatformFixture.h"

#include "platform/MessageBox.h"
#include "platform/wm/WindowTable.h"

using namespace platformtest;

namespace {

constexpr int BOX_ID = 310;
constexpr UINT ID_OPEN = 41000;     // the main window opens the case's box
constexpr UINT ID_INNER_BOX = 777;  // the dialog opens a message box of its own

DialogTemplate OkOnlyBox()
{
    DialogTemplate d;
    d.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    d.x = 40;
    d.y = 40;
    d.cx = 160;
    d.cy = 80;
    d.caption = "Help";
    d.faceName = "MS Sans Serif";
    d.items = {DialogItemTemplate{"BUTTON", IDOK, 55, 60, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK"}};
    return d;
}

// What the program saw, in the order it happened.
struct Journal {
    std::vector<std::string> events;
    std::vector<WPARAM> dialogCommands;
    int boxResult = 12345;
    int innerBoxResult = 12345;
    int laterMessageBox = 12345;  // a box opened by the code after the first one
    int laterDialogBox = 12345;
    bool mainEnabledAfter = false;
    bool popupsGoneAfter = false;
    bool askOnClose = false;  // the main window opens a box on WM_CLOSE
    HINSTANCE instance = nullptr;
    std::function<int(HWND)> open;
};

Journal& J()
{
    static Journal journal;
    return journal;
}

// Leaves only through OK, like the program's Help and About boxes; on
// ID_INNER_BOX it opens a message box from inside.
BOOL OkOnlyProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) return TRUE;
    // Told while its items are still there, so that it can keep what was entered.
    if (message == WM_ENDSESSION) J().events.push_back(wParam && GetDlgItem(dialog, IDOK) ? "told of the end" : "told wrongly");
    if (message != WM_COMMAND) return FALSE;
    J().dialogCommands.push_back(wParam);
    if (wParam == IDOK) {
        EndDialog(dialog, 1);
        return TRUE;
    }
    if (wParam == ID_INNER_BOX) {
        J().innerBoxResult = MessageBox(dialog, "Inner box.", "Error", MB_OK);
        J().events.push_back("inner box returned");
        return TRUE;
    }
    return FALSE;  // IDCANCEL (Esc, Close) leaves it open
}

// The box on top of the screen.
HWND TopBox()
{
    auto popups = wm::ShownPopups();
    return popups.empty() ? nullptr : popups.back()->handle;
}

int OpenDialog(HWND window)
{
    return DialogBox(J().instance, MAKEINTRESOURCE(BOX_ID), window, OkOnlyProc);
}

int OpenMessageBox(HWND window)
{
    return MessageBox(window, "File write failed.", "Fatal Error", MB_OK);
}

LRESULT ProgramProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Record().messages.push_back(Received{window, message, wParam, lParam});
    switch (message) {
    case WM_COMMAND:
        if (wParam != ID_OPEN) return 0;
        J().boxResult = J().open(window);
        // The program's own code after the box: it saves, and may report a
        // failure in another box, which must not wait for an answer now.
        J().events.push_back("after box");
        J().mainEnabledAfter = IsWindowEnabled(window) != FALSE;
        J().popupsGoneAfter = wm::ShownPopups().empty();
        J().laterMessageBox = MessageBox(window, "File write failed.", "Fatal Error", MB_OK);
        J().laterDialogBox = OpenDialog(window);
        J().events.push_back("after later boxes");
        return 0;
    case WM_CLOSE:
        J().events.push_back("WM_CLOSE");
        if (J().askOnClose) J().laterMessageBox = MessageBox(window, "Really?", "Question", MB_OK);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_DESTROY:
        J().events.push_back("WM_DESTROY");
        PostQuitMessage(0);
        return 0;
    case WM_MENUSELECT:
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

class TerminateTest : public PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        J() = Journal{};
        J().instance = instance;
        resources.dialogs[BOX_ID] = OkOnlyBox();
        WNDCLASS program{};
        program.lpfnWndProc = ProgramProc;
        program.hInstance = instance;
        program.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        program.lpszMenuName = MAKEINTRESOURCE(MENU_ID);
        program.lpszClassName = "TerminateProgram";
        ASSERT_TRUE(RegisterClass(&program));
        main = CreateWindow("TerminateProgram", "Program", WS_OVERLAPPED, 30, 40, 525, 422, nullptr, nullptr, instance, nullptr);
        ASSERT_NE(main, nullptr);
        ShowWindow(main, SW_SHOW);
        UpdateWindow(main);
        headless::PumpMessages();
        Record().messages.clear();
    }

    // The program's own message loop, to its end; returns the exit code, or
    // -1 when it ran past the script (it would have waited for ever).
    int RunProgram()
    {
        MSG msg{};
        int guard = 0;
        while (GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            if (++guard > 10000) return -1;
        }
        return static_cast<int>(msg.wParam);
    }
};

struct OpenCase {
    const char* name;
    std::function<int(HWND)> open;
    std::vector<std::function<void()>> steps;  // what happens while it is open; the last step is the request
    int result;                                // what the box returns
    std::vector<WPARAM> dialogCommands;
    std::vector<std::string> events;
    int innerBoxResult = 12345;  // untouched: no inner box
};

void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.name;
}

class TerminateWhileOpenTest : public TerminateTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(TerminateWhileOpenTest, TheBoxReturnsTheCodeAfterItRunsThenTheProgramEnds)
{
    const OpenCase& c = GetParam();
    J().open = c.open;
    for (const auto& step : c.steps) Then(step);
    PostMessage(main, WM_COMMAND, ID_OPEN, 0);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(J().boxResult, c.result);
    EXPECT_EQ(J().dialogCommands, c.dialogCommands);
    EXPECT_EQ(J().events, c.events);
    EXPECT_EQ(J().innerBoxResult, c.innerBoxResult);
    EXPECT_TRUE(J().mainEnabledAfter);
    EXPECT_TRUE(J().popupsGoneAfter);
    // Boxes opened while the program ends return at once, unanswered.
    EXPECT_EQ(J().laterMessageBox, 0);
    EXPECT_EQ(J().laterDialogBox, -1);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_TRUE(wm::Wm().modalStack.empty());
}

const std::vector<std::string> PROGRAM_ENDS = {"after box", "after later boxes", "WM_CLOSE", "WM_DESTROY"};
// A dialog ended by the program's end is told so; the one opened while it ends, too.
const std::vector<std::string> DIALOG_ENDS = {
    "told of the end", "after box", "told of the end", "after later boxes", "WM_CLOSE", "WM_DESTROY"};

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminateWhileOpenTest,
    ::testing::Values(
        OpenCase{"DialogThatIgnoresCancel",
                 OpenDialog,
                 {[] { headless::PressKey(VK_ESCAPE, 0x1B); }, [] { headless::RequestTerminate(); }},
                 -1,
                 {IDCANCEL},
                 DIALOG_ENDS},
        OpenCase{"MessageBox",
                 OpenMessageBox,
                 {[] { headless::RequestTerminate(); }},
                 0,
                 {},
                 {"after box", "told of the end", "after later boxes", "WM_CLOSE", "WM_DESTROY"}},
        OpenCase{"MessageBoxInsideADialog",
                 OpenDialog,
                 {[] { PostMessage(TopBox(), WM_COMMAND, ID_INNER_BOX, 0); }, [] { headless::RequestTerminate(); }},
                 -1,
                 {ID_INNER_BOX},
                 {"inner box returned", "told of the end", "after box", "told of the end", "after later boxes", "WM_CLOSE", "WM_DESTROY"},
                 0},
        // Other input already queued behind the request changes nothing.
        OpenCase{"DialogWithKeysQueuedBehind",
                 OpenDialog,
                 {[] {
                     headless::RequestTerminate();
                     headless::PressKey(VK_ESCAPE, 0x1B);
                     headless::PressKey('A', 'a');
                 }},
                 -1,
                 {},
                 DIALOG_ENDS}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminateTest, AnOpenMenuClosesWithNoCommandThenTheProgramEnds)
{
    Then([] { headless::KeyDown(VK_DOWN); });  // the drop-down opens, its first item lit
    Then([] { headless::RequestTerminate(); });
    headless::KeyDown(VK_MENU);
    headless::KeyUp(VK_MENU);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(Count(WM_COMMAND), 0);
    ASSERT_FALSE(Messages(WM_MENUSELECT).empty());
    EXPECT_EQ(Messages(WM_MENUSELECT).back().lParam, MAKELONG(MENUSELECT_CLOSED, 0));
    EXPECT_EQ(J().events, (std::vector<std::string>{"WM_CLOSE", "WM_DESTROY"}));
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(TerminateTest, WithNothingOpenTheMainWindowClosesAtOnce)
{
    headless::RequestTerminate();
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(J().events, (std::vector<std::string>{"WM_CLOSE", "WM_DESTROY"}));
}

// A main window that asks before it closes: the question is over at once, and
// the program still ends.
TEST_F(TerminateTest, ABoxOpenedWhileClosingReturnsAtOnce)
{
    J().askOnClose = true;
    headless::RequestTerminate();
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(J().laterMessageBox, 0);
    EXPECT_EQ(J().events, (std::vector<std::string>{"WM_CLOSE", "WM_DESTROY"}));
}

// The window's close button keeps its meaning: while a box is open it asks
// the box to cancel, which this box refuses, and the program goes on.
// A dialog that must be answered stays open on a close request; the request
// is kept and carried out once every box is answered, the later ones too.
TEST_F(TerminateTest, ACloseRequestDuringADialogIsCarriedOutOnceAllBoxesAreAnswered)
{
    J().open = OpenDialog;
    Then([] { headless::RequestClose(); });
    for (int box = 0; box < 3; ++box) ThenKey(VK_RETURN, 0x0D);  // the dialog, then the two later boxes
    PostMessage(main, WM_COMMAND, ID_OPEN, 0);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(J().boxResult, 1);
    EXPECT_EQ(J().dialogCommands, (std::vector<WPARAM>{IDCANCEL, IDOK, IDOK}));
    EXPECT_EQ(J().laterMessageBox, IDOK);
    EXPECT_EQ(J().laterDialogBox, 1);
    EXPECT_EQ(J().events, PROGRAM_ENDS);
}

}  // namespace
