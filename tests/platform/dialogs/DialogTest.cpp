// Modal dialogs from templates, driven by injected keys and clicks: the
// procedure's say over Esc and Enter, the focus and Tab order, typing into an
// edit field, GetDlgItemText's truncation, placement and modality.
#include "tests/support/PlatformFixture.h"

#include "platform/Rect.h"
#include "platform/dialogs/DialogUnits.h"
#include "platform/wm/WindowTable.h"

#include <cctype>

#include <cstring>

using namespace platformtest;

namespace {

constexpr int DIALOG_ID = 300;
constexpr int IDC_FIELD = 1001;

DialogTemplate NameDialog()
{
    DialogTemplate d;
    d.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    d.x = 50;
    d.y = 50;
    d.cx = 185;
    d.cy = 92;
    d.caption = "Name Test";
    d.faceName = "MS Sans Serif";
    d.items = {
        DialogItemTemplate{"BUTTON", IDOK, 66, 71, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK"},
        DialogItemTemplate{"EDIT", IDC_FIELD, 31, 39, 122, 15, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ""},
        DialogItemTemplate{"STATIC", -1, 31, 25, 44, 10, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, "Enter Name:"},
    };
    return d;
}

// What the test's dialog procedure saw and did.
struct ProcLog {
    std::vector<UINT> messages;
    std::vector<WPARAM> commands;
    char name[10] = {};
    int copied = -1;
    RECT placed{};
    bool initReturns = TRUE;
    bool focusFieldInInit = false;
    bool endInInit = false;
    const char* preset = nullptr;  // SetDlgItemText on the field at WM_INITDIALOG
};

ProcLog& Proc()
{
    static ProcLog log;
    return log;
}

// OK copies at most 9 characters of the field and ends the dialog with 1;
// everything else, IDCANCEL included, is left alone.
BOOL TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    ProcLog& log = Proc();
    log.messages.push_back(message);
    if (message == WM_INITDIALOG) {
        GetWindowRect(dialog, &log.placed);
        if (log.focusFieldInInit) SetFocus(GetDlgItem(dialog, IDC_FIELD));
        if (log.endInInit) EndDialog(dialog, 7);
        if (log.preset) SetDlgItemText(dialog, IDC_FIELD, log.preset);
        return log.initReturns;
    }
    if (message == WM_COMMAND) {
        log.commands.push_back(wParam);
        if (wParam == IDOK) {
            log.copied = GetDlgItemText(dialog, IDC_FIELD, log.name, sizeof log.name);
            EndDialog(dialog, 1);
            return TRUE;
        }
    }
    return FALSE;
}

class DialogTest : public PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        Proc() = ProcLog{};
        resources.dialogs[DIALOG_ID] = NameDialog();
        ASSERT_NE(MakeMenuMain(), nullptr);
        headless::PumpMessages();
        Record().messages.clear();
    }
    int Run()
    {
        int result = DialogBox(instance, MAKEINTRESOURCE(DIALOG_ID), main, MakeProcInstance(TestDialogProc, instance));
        EXPECT_TRUE(ScriptDone());
        return result;
    }
    void ThenType(const char* text)
    {
        for (const char* c = text; *c; ++c) {
            char ch = *c;
            Then([ch] {
                headless::PressKey(static_cast<UINT>(std::toupper(static_cast<unsigned char>(ch))),
                                   static_cast<WORD>(static_cast<unsigned char>(ch)));
            });
        }
    }
    // The box on top of the screen.
    static HWND TopDialog()
    {
        auto popups = wm::ShownPopups();
        return popups.empty() ? nullptr : popups.back()->handle;
    }
};

TEST_F(DialogTest, EscIsTheProceduresToRefuseAndEnterPressesTheDefaultButton)
{
    bool openAfterEsc = false;
    ThenKey(VK_ESCAPE, 0x1B);
    Then([&] {
        openAfterEsc = TopDialog() != nullptr && IsWindowVisible(TopDialog());
        headless::PressKey(VK_RETURN, 0x0D);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(openAfterEsc);
    EXPECT_EQ(Proc().messages.front(), WM_INITDIALOG);
    EXPECT_EQ(Proc().commands, (std::vector<WPARAM>{IDCANCEL, IDOK}));
    EXPECT_EQ(TopDialog(), nullptr);  // gone from the screen
}

TEST_F(DialogTest, KeysHeldWhenItOpensDoNothingInItUntilReleased)
{
    Proc().focusFieldInInit = true;
    Proc().initReturns = FALSE;
    // M held as the dialog opens (a burst of drops at the end of a game), and Return.
    headless::KeyDown(VK_RETURN, 0x0D);
    headless::KeyDown('M', 'm');
    headless::PumpMessages();
    Then([] { headless::AdvanceTime(700); });  // the held M repeats into the dialog
    Then([] {
        headless::KeyUp('M');
        headless::KeyUp(VK_RETURN);
        headless::PressKey('M', 'm');  // pressed anew: typed
    });
    ThenType("ed");
    ThenKey(VK_RETURN, 0x0D);
    EXPECT_EQ(Run(), 1);
    EXPECT_STREQ(Proc().name, "med");
}

TEST_F(DialogTest, TypingAndEnterDoNothingUntilTheTypingDelayIsOver)
{
    Proc().focusFieldInInit = true;
    Proc().initReturns = FALSE;
    Then([] {
        SetDialogTypingDelay(TopDialog(), 400);
        headless::PressKey('X', 'x');
        headless::PressKey(VK_RETURN, 0x0D);
    });
    Then([] { headless::AdvanceTime(399); });
    ThenKey(VK_RETURN, 0x0D);
    Then([] { headless::AdvanceTime(1); });
    ThenType("y");
    ThenKey(VK_RETURN, 0x0D);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Proc().commands, (std::vector<WPARAM>{IDC_FIELD, IDOK}));  // the field's EN_CHANGE for "y", then OK
    EXPECT_STREQ(Proc().name, "y");
}

TEST_F(DialogTest, TabThenTypingFillsTheFieldAndGetDlgItemTextKeepsNineCharacters)
{
    ThenKey(VK_TAB);
    ThenType("ABCDEFGHIJKL");
    ThenKey(VK_RETURN, 0x0D);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Proc().copied, 9);
    EXPECT_STREQ(Proc().name, "ABCDEFGHI");
}

TEST_F(DialogTest, TypingGoesNowhereWhileTheButtonHasTheFocus)
{
    ThenType("xyz");
    ThenKey(VK_RETURN, 0x0D);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Proc().copied, 0);
    EXPECT_STREQ(Proc().name, "");
}

TEST_F(DialogTest, AClickInTheFieldFocusesItAndShiftTabGoesBack)
{
    Then([] {
        RECT r{};
        GetWindowRect(TopDialog(), &r);
        // The field's middle: 31 + 61 units across, 39 + 7 units down the client area.
        dialogs::BaseUnits units = dialogs::DialogBaseUnits();
        headless::Click(r.left + dialogs::FRAME + (31 + 61) * units.x / 4, r.top + dialogs::CLIENT_TOP + (39 + 7) * units.y / 8);
    });
    ThenType("Bob");
    Then([] { headless::KeyDown(VK_SHIFT); });
    ThenKey(VK_TAB);
    Then([] { headless::KeyUp(VK_SHIFT); });
    ThenType("q");  // the OK button has the focus again: no effect
    ThenKey(VK_SPACE, ' ');
    EXPECT_EQ(Run(), 1);
    EXPECT_STREQ(Proc().name, "Bob");
}

struct EditCase {
    const char* name;
    std::vector<std::pair<UINT, WORD>> keys;  // after Tab into the empty field
    const char* text;
};

class DialogEditKeysTest : public DialogTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(DialogEditKeysTest, EditingKeysChangeTheText)
{
    ThenKey(VK_TAB);
    for (auto [key, character] : GetParam().keys) ThenKey(key, character);
    ThenKey(VK_RETURN, 0x0D);
    EXPECT_EQ(Run(), 1);
    EXPECT_STREQ(Proc().name, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogEditKeysTest,
    ::testing::Values(EditCase{"Backspace", {{'A', 'a'}, {'B', 'b'}, {VK_BACK, 8}, {'C', 'c'}}, "ac"},
                      EditCase{"HomeThenType", {{'A', 'a'}, {'B', 'b'}, {VK_HOME, 0}, {'C', 'c'}}, "cab"},
                      EditCase{"LeftThenDelete", {{'A', 'a'}, {'B', 'b'}, {'C', 'c'}, {VK_LEFT, 0}, {VK_LEFT, 0}, {VK_DELETE, 0}}, "ac"},
                      EditCase{"EndAfterHome", {{'A', 'a'}, {VK_HOME, 0}, {VK_END, 0}, {'B', 'b'}}, "ab"},
                      EditCase{"RightStopsAtTheEnd", {{'A', 'a'}, {VK_RIGHT, 0}, {VK_RIGHT, 0}, {VK_BACK, 8}}, ""},
                      EditCase{"BackspaceAtTheStart", {{VK_BACK, 8}, {'A', 'a'}, {VK_HOME, 0}, {VK_BACK, 8}}, "a"},
                      EditCase{"BlanksAndSigns", {{VK_SPACE, ' '}, {'1', '1'}, {0xBA, ';'}, {0xDE, 0xE9}}, " 1;\xE9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, TabSelectsTheFieldsTextSoTypingReplacesIt)
{
    ThenKey(VK_TAB);
    ThenType("old");
    ThenKey(VK_TAB);  // to OK
    ThenKey(VK_TAB);  // back to the field, its text selected
    ThenType("new");
    ThenKey(VK_RETURN, 0x0D);
    EXPECT_EQ(Run(), 1);
    EXPECT_STREQ(Proc().name, "new");
}

TEST_F(DialogTest, SetFocusInInitDialogWithFalseKeepsThatFocus)
{
    Proc().initReturns = FALSE;
    Proc().focusFieldInInit = true;
    ThenType("x");
    ThenKey(VK_RETURN, 0x0D);
    EXPECT_EQ(Run(), 1);
    EXPECT_STREQ(Proc().name, "x");
}

TEST_F(DialogTest, ItemTextsAreSetAndReadByIdAndCutToTheBuffer)
{
    Proc().preset = "preset";
    Then([] {
        HWND dialog = GetFocus();
        char buffer[32] = "junk";
        EXPECT_NE(GetDlgItem(dialog, IDC_FIELD), nullptr);
        EXPECT_TRUE(IsWindow(GetDlgItem(dialog, IDC_FIELD)));
        EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
        EXPECT_EQ(GetDlgItemText(dialog, -1, buffer, sizeof buffer), 11);  // the label
        EXPECT_STREQ(buffer, "Enter Name:");
        EXPECT_EQ(GetDlgItemText(dialog, 0xFFFF, buffer, sizeof buffer), 11);  // ids are 16-bit
        EXPECT_EQ(GetDlgItemText(dialog, 4242, buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, "");
        buffer[0] = 'x';
        EXPECT_EQ(GetDlgItemText(dialog, IDC_FIELD, buffer, 1), 0);
        EXPECT_EQ(buffer[0], '\0');
        EXPECT_EQ(GetDlgItemText(dialog, IDC_FIELD, buffer, 4), 3);
        EXPECT_STREQ(buffer, "pre");
        EXPECT_FALSE(SetDlgItemText(dialog, 4242, "x"));
        headless::PressKey(VK_RETURN, 0x0D);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_STREQ(Proc().name, "preset");
}

TEST_F(DialogTest, EndDialogInInitDialogReturnsAtOnce)
{
    Proc().endInInit = true;
    EXPECT_EQ(Run(), 7);
    EXPECT_EQ(Proc().commands.size(), 0u);
}

TEST_F(DialogTest, AMissingTemplateFails)
{
    EXPECT_EQ(DialogBox(instance, MAKEINTRESOURCE(999), main, TestDialogProc), -1);
    EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(DIALOG_ID), main, TestDialogProc), -1);
}

TEST_F(DialogTest, ThePlaceComesFromTheTemplateInDialogUnits)
{
    ThenKey(VK_RETURN, 0x0D);
    Run();
    POINT client = ClientOriginOnScreen(main);
    const RECT& r = Proc().placed;
    dialogs::BaseUnits units = dialogs::DialogBaseUnits();
    EXPECT_LE(units.x, 6);
    EXPECT_EQ(r.left, client.x + 50 * units.x / 4);
    EXPECT_EQ(r.top, client.y + 50 * units.y / 8);
    EXPECT_EQ(r.right - r.left, 185 * units.x / 4 + 2 * dialogs::FRAME);
    EXPECT_EQ(r.bottom - r.top, 92 * units.y / 8 + dialogs::CLIENT_TOP + dialogs::FRAME);
}

TEST_F(DialogTest, CloseFromTheSystemMenuAndTheWindowsCloseAskForCancel)
{
    Then([] {
        RECT r{};
        GetWindowRect(TopDialog(), &r);
        headless::Click(r.left + 10, r.top + 10);  // the system-menu box
    });
    Then([] {
        // The menu: Move (grayed), a separator, Close.
        RECT r{};
        GetWindowRect(TopDialog(), &r);
        int closeY = r.bottom - 1 - menus::POPUP_FRAME - 1 - menus::POPUP_ITEM_HEIGHT / 2;
        headless::Click(r.left + 20, closeY);
    });
    Then([] { headless::RequestClose(); });
    ThenKey(VK_RETURN, 0x0D);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Proc().commands, (std::vector<WPARAM>{IDCANCEL, IDCANCEL, IDOK}));
}

TEST_F(DialogTest, TheOwnerGetsTimersAndPaintsButNoInput)
{
    ASSERT_NE(SetTimer(main, 1, 100, nullptr), 0u);
    Then([&] {
        InvalidateRect(main, nullptr, TRUE);
        headless::PressKey('A', 'a');
    });
    for (int i = 0; i < 5; ++i) Then([] { headless::AdvanceTime(110); });
    Then([] { headless::Click(400, 300); });  // on the owner's client area
    ThenKey(VK_RETURN, 0x0D);
    EXPECT_EQ(Run(), 1);
    EXPECT_GE(Count(WM_TIMER), 5);
    EXPECT_GE(Count(WM_PAINT), 1);
    EXPECT_EQ(Count(WM_KEYDOWN) + Count(WM_CHAR) + Count(WM_LBUTTONDOWN) + Count(WM_LBUTTONUP), 0);
    EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(DialogTest, TheDialogLooksClassic)
{
    ThenKey(VK_TAB);
    ThenType("Hand of Cards");
    Then([] { headless::KeyDown(VK_SHIFT); });
    for (int i = 0; i < 5; ++i) ThenKey(VK_LEFT);
    Then([] {
        headless::KeyUp(VK_SHIFT);
        RECT r{};
        GetWindowRect(TopDialog(), &r);
        const Framebuffer& screen = headless::Screen();
        EXPECT_EQ(screen.At(r.left + 60, r.top + 6), 0x000080u);    // the navy caption
        EXPECT_EQ(screen.At(r.left + 6, r.bottom - 8), 0xC0C0C0u);  // the grey face
        EXPECT_EQ(screen.At(r.left, r.top + 50), 0u);               // the frame
        // The field is white inside its sunken border.
        dialogs::BaseUnits units = dialogs::DialogBaseUnits();
        int fieldX = r.left + dialogs::FRAME + 31 * units.x / 4;
        int fieldY = r.top + dialogs::CLIENT_TOP + 39 * units.y / 8;
        EXPECT_EQ(screen.At(fieldX + 100, fieldY + 5), 0xFFFFFFu);
        EXPECT_EQ(screen.At(fieldX, fieldY + 5), 0x808080u);
        SaveShot("ui-dialog.png");
        headless::PressKey(VK_RETURN, 0x0D);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_STREQ(Proc().name, "Hand of C");
}

}  // namespace
