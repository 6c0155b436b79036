// An open menu driven by injected mouse and keys: the WM_MENUSELECT sequence,
// commands chosen by mouse and keyboard, grayed items refused, timers and
// paints still delivered, and a picture of an open drop-down.
#include "tests/support/PlatformFixture.h"

using namespace platformtest;

namespace {

// Drives an open menu from a script and checks what the window was told. A test first queues its
// steps with Then, MoveTo or ThenKey and only afterwards opens the menu with PressOnBar or
// StartWithKey, whose pump plays the steps and expects none to be left. The messages the window
// received are then read from the fixture's record as Selections and Commands. Tests that look at
// commands pump once more first, so that one still in the queue is counted.
constexpr LPARAM CLOSED = MAKELONG(MENUSELECT_CLOSED, 0);

// What WM_MENUSELECT reported: an item id (or pop-up position) and whether the
// menu closed.
struct Selection {
    WPARAM item;
    bool popup;
    bool closed;
    // Compares all three fields, so a close must carry item 0 to equal Closed().
    bool operator==(const Selection&) const = default;
};

// GoogleTest prints a failed comparison with this, as "popup 0" or "closed".
std::ostream& operator<<(std::ostream& out, const Selection& s)
{
    return out << (s.closed ? "closed" : (s.popup ? "popup " : "item ")) << (s.closed ? std::string() : std::to_string(s.item));
}

constexpr Selection Item(WPARAM id)
{
    return Selection{id, false, false};
}
// The position counts within the menu that holds the pop-up: Popup(0) is the first title on the
// bar, but also Start Level, the first row of the second drop-down.
constexpr Selection Popup(WPARAM position)
{
    return Selection{position, true, false};
}
constexpr Selection Closed()
{
    return Selection{0, false, true};
}

class MenuLoopTest : public PlatformFixture {
protected:
    void SetUp() override
    {
        // Creating the window sends messages of its own. They are pumped and then cleared, so that
        // the counts in a test start from the menu's opening.
        PlatformFixture::SetUp();
        ASSERT_NE(MakeMenuMain(), nullptr);
        headless::PumpMessages();
        Record().messages.clear();
    }

    std::vector<Selection> Selections() const
    {
        std::vector<Selection> found;
        for (const Received& r : Messages(WM_MENUSELECT)) {
            bool closed = r.lParam == CLOSED;
            // MF_POPUP in the low word of lParam says whether wParam is a position or an item id.
            // For a close both are set to fixed values, so that whatever the message carries it
            // equals Closed().
            found.push_back(Selection{closed ? 0 : r.wParam, !closed && (LOWORD(static_cast<DWORD>(r.lParam)) & MF_POPUP) != 0, closed});
        }
        return found;
    }
    std::vector<WPARAM> Commands() const
    {
        std::vector<WPARAM> ids;
        for (const Received& r : Messages(WM_COMMAND)) ids.push_back(r.wParam);
        return ids;
    }
    void MoveTo(POINT p)
    {
        // The point is captured by value because the step runs after MoveTo has returned.
        Then([p] { headless::MouseMove(p.x, p.y); });
    }
    // Opens the menu with a press on bar item index and runs the script to the end.
    void PressOnBar(int index)
    {
        POINT p = BarItemCentre(index);
        // Only the press is sent. The button stays down until a queued step releases it, so a test
        // can release on the title or drag to an item.
        headless::MouseDown(p.x, p.y);
        headless::PumpMessages();
        EXPECT_TRUE(ScriptDone());
    }
    void StartWithKey(UINT key)
    {
        // Alt opens the menu as a tap, pressed and released. F10 opens it on the press and is left
        // down, which the test of its key repeats builds on.
        if (key == VK_MENU) {
            headless::KeyDown(VK_MENU);
            headless::KeyUp(VK_MENU);
        } else {
            headless::KeyDown(key);
        }
        headless::PumpMessages();
        EXPECT_TRUE(ScriptDone());
    }
};

TEST_F(MenuLoopTest, BrowsingWithoutAChoiceReportsEverySelectionAndTheClose)
{
    POINT game = BarItemCentre(0);
    Then([game] { headless::MouseUp(game.x, game.y); });  // a click: the drop-down stays open
    MoveTo(DropDownItemCentre(0, 0));
    MoveTo(DropDownItemCentre(0, 1));
    MoveTo(BarItemCentre(1));                 // along the bar: Option opens
    MoveTo(DropDownItemCentre(1, 0));         // Start Level: its submenu opens
    Then([] { headless::Click(400, 300); });  // outside: closed, nothing chosen
    PressOnBar(0);
    // Releasing the button on the title adds no entry, since the selection does not change. Start
    // Level reports Popup(0) between Popup(1) and the close.
    EXPECT_EQ(Selections(), (std::vector<Selection>{Popup(0), Item(ID_START), Item(ID_PAUSE), Popup(1), Popup(0), Closed()}));
    headless::PumpMessages();
    EXPECT_TRUE(Commands().empty());
    // Moving along the bar to a second drop-down is still the same menu session, so WM_INITMENU
    // comes once.
    EXPECT_EQ(Count(WM_INITMENU), 1);
}

TEST_F(MenuLoopTest, ReleasingOnAnItemChoosesItAndCommandZeroArrivesLikeAnyOther)
{
    POINT abort = DropDownItemCentre(0, 2);
    MoveTo(abort);
    Then([abort] { headless::MouseUp(abort.x, abort.y); });
    PressOnBar(0);
    headless::PumpMessages();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{ID_ABORT});
    // The close is reported before the command arrives.
    std::vector<UINT> order;
    for (const Received& r : Record().messages) {
        if (r.message == WM_COMMAND || (r.message == WM_MENUSELECT && r.lParam == CLOSED)) order.push_back(r.message);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_MENUSELECT, WM_COMMAND}));
}

TEST_F(MenuLoopTest, AClickInASubmenuChoosesItsItem)
{
    POINT option = BarItemCentre(1);
    Then([option] { headless::MouseUp(option.x, option.y); });
    MoveTo(DropDownItemCentre(1, 0));
    // The submenu opens beside Start Level; its second item lies one row lower.
    Then([this] {
        // The submenu is on the screen only while it is open, so its place is looked up inside the
        // step.
        const Framebuffer& screen = headless::Screen();
        POINT parent = DropDownItemCentre(1, 0);
        // Find the submenu's left frame to the right of the drop-down.
        int x = parent.x;
        while (x < screen.width - 1 && screen.At(x, parent.y) != 0) ++x;
        // Twenty pixels past the frame lies within the rows, and one item height below Start Level
        // is the second row, ID_LEVEL1 + 1.
        headless::Click(x + 20, parent.y + menus::POPUP_ITEM_HEIGHT);
    });
    PressOnBar(1);
    headless::PumpMessages();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{ID_LEVEL1 + 1});
}

struct KeyCase {
    const char* name;
    UINT start;  // VK_MENU or VK_F10
    std::vector<UINT> keys;
    // Must match exactly; an empty list means that no command may arrive.
    std::vector<WPARAM> commands;
    // An empty list leaves the selections unchecked.
    std::vector<Selection> selections;
};

class MenuKeyTest : public MenuLoopTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeyTest, KeysMoveTheSelectionAndChoose)
{
    const KeyCase& c = GetParam();
    for (UINT key : c.keys) ThenKey(key);
    StartWithKey(c.start);
    headless::PumpMessages();
    EXPECT_EQ(Commands(), c.commands);
    if (!c.selections.empty()) {
        EXPECT_EQ(Selections(), c.selections);
    }
}

// The first menu holds start, pause, abort, a separator, the grayed item and exit; the second
// holds the level submenu, then sound. The first Down opens the drop-down on its first item, so
// five Downs pass start, pause, abort and grayed and end on ID_EXIT. In RightIntoTheSubmenu, Right
// goes to the second title, Down selects Start Level, Right enters at ID_LEVEL1, and Down and
// Enter choose ID_LEVEL1 + 1. A grayed item can be selected, but Enter on it sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuKeyTest,
    ::testing::Values(
        KeyCase{
            "AltDownDownEnter", VK_MENU, {VK_DOWN, VK_DOWN, VK_RETURN}, {ID_PAUSE}, {Popup(0), Item(ID_START), Item(ID_PAUSE), Closed()}},
        KeyCase{"F10EnterChoosesTheFirstItem", VK_F10, {VK_RETURN, VK_RETURN}, {ID_START}, {}},
        KeyCase{
            "UpWrapsToTheLastItem", VK_F10, {VK_DOWN, VK_UP, VK_RETURN}, {ID_EXIT}, {Popup(0), Item(ID_START), Item(ID_EXIT), Closed()}},
        KeyCase{"SeparatorIsSteppedOver",
                VK_MENU,
                {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN},
                {ID_EXIT},
                {Popup(0), Item(ID_START), Item(ID_PAUSE), Item(ID_ABORT), Item(ID_GRAYED), Item(ID_EXIT), Closed()}},
        KeyCase{"RightIntoTheSubmenu",
                VK_MENU,
                {VK_RIGHT, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN},
                {ID_LEVEL1 + 1},
                {Popup(0), Popup(1), Popup(0), Item(ID_LEVEL1), Item(ID_LEVEL1 + 1), Closed()}},
        KeyCase{"LeftLeavesTheSubmenu", VK_MENU, {VK_RIGHT, VK_DOWN, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RETURN}, {ID_SOUND}, {}},
        KeyCase{"RightFromAnItemGoesToTheNextMenu", VK_MENU, {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, {ID_SOUND}, {}},
        KeyCase{"LeftWrapsAlongTheBar",
                VK_MENU,
                {VK_LEFT, VK_DOWN, VK_RETURN, VK_RETURN},
                {ID_LEVEL1},
                {Popup(0), Popup(1), Popup(0), Item(ID_LEVEL1), Closed()}},
        KeyCase{"EscBacksOutOneStepAtATime", VK_MENU, {VK_DOWN, VK_ESCAPE, VK_ESCAPE}, {}, {Popup(0), Item(ID_START), Popup(0), Closed()}},
        KeyCase{"F10AgainLeaves", VK_F10, {VK_F10}, {}, {Popup(0), Closed()}},
        KeyCase{"AltAgainLeaves", VK_MENU, {VK_MENU}, {}, {Popup(0), Closed()}},
        KeyCase{"EnterOnAGrayedItemDoesNothing",
                VK_MENU,
                {VK_DOWN, VK_UP, VK_UP, VK_RETURN, VK_ESCAPE, VK_ESCAPE},
                {},
                {Popup(0), Item(ID_START), Item(ID_EXIT), Item(ID_GRAYED), Popup(0), Closed()}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuLoopTest, F10HeldDownKeepsTheMenuOpenWhileItRepeats)
{
    // A new press of F10 would leave the menu, as F10AgainLeaves shows; a repeat of the held key
    // must not. Down and Enter then choose ID_START, which proves the menu still open.
    Then([] { headless::AdvanceTime(800); });  // F10's key repeats arrive
    Then([] { headless::KeyUp(VK_F10); });
    ThenKey(VK_DOWN);
    ThenKey(VK_RETURN);
    StartWithKey(VK_F10);
    headless::PumpMessages();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{ID_START});
}

TEST_F(MenuLoopTest, AskingTheProgramToCloseClosesTheMenuThenTheWindow)
{
    Then([] { headless::RequestClose(); });
    PressOnBar(1);
    headless::PumpMessages();
    EXPECT_EQ(Selections().back(), Closed());
    EXPECT_EQ(Count(WM_CLOSE), 1);
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(MenuLoopTest, AGrayedItemIsRefusedByMouseAndTheMenuStaysOpen)
{
    POINT grayed = DropDownItemCentre(0, 4);
    POINT separator = DropDownItemCentre(0, 3);
    MoveTo(grayed);
    Then([grayed] { headless::MouseUp(grayed.x, grayed.y); });
    Then([separator] { headless::Click(separator.x, separator.y); });
    // Two Escapes are needed: the first closes the drop-down and the second leaves the bar.
    Then([] { headless::PressKey(VK_ESCAPE); });
    Then([] { headless::PressKey(VK_ESCAPE); });
    PressOnBar(0);
    headless::PumpMessages();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuLoopTest, AGrayedLevelItemIsRefusedByKeyboard)
{
    // By command, the item is found from the menu bar although it sits in a submenu.
    EnableMenuItem(GetMenu(main), ID_LEVEL1 + 1, MF_BYCOMMAND | MF_GRAYED);
    // The first four keys reach ID_LEVEL1 + 1, where Enter is refused. The submenu stays open, so
    // the next Down and Enter choose ID_LEVEL1 + 2.
    for (UINT key : {VK_RIGHT, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN}) ThenKey(key);
    StartWithKey(VK_MENU);
    headless::PumpMessages();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{ID_LEVEL1 + 2});
}

TEST_F(MenuLoopTest, TimersAndPaintsStillReachTheWindowWhileTheMenuIsOpen)
{
    ASSERT_NE(SetTimer(main, 1, 100, nullptr), 0u);
    int timersBefore = 0;
    // The count is taken once the menu is open, so only ticks during the menu are compared.
    // Capturing by reference works because StartWithKey plays the script before it returns.
    Then([&] {
        timersBefore = Count(WM_TIMER);
        InvalidateRect(main, nullptr, TRUE);
        headless::AdvanceTime(120);
    });
    // With the first step this makes six advances of 120 ms, each longer than the 100 ms period;
    // at least five ticks are asked for.
    for (int i = 0; i < 5; ++i) Then([] { headless::AdvanceTime(120); });
    Then([] { headless::PressKey('X', 'x'); });
    // One Escape is enough here, as Alt selects a title without opening its drop-down.
    Then([] { headless::PressKey(VK_ESCAPE); });
    StartWithKey(VK_MENU);
    int timersDuring = Count(WM_TIMER) - timersBefore;
    EXPECT_GE(timersDuring, 5);
    EXPECT_GE(Count(WM_PAINT), 1);
    // The keys went to the menu, not to the window.
    EXPECT_EQ(Count(WM_KEYDOWN), 0);
    EXPECT_EQ(Count(WM_CHAR), 0);
}

TEST_F(MenuLoopTest, TheOpenDropDownShowsCheckMarksGrayedTextAndTheSelection)
{
    CheckMenuItem(GetMenu(main), ID_START, MF_BYCOMMAND | MF_UNCHECKED);
    POINT start = DropDownItemCentre(0, 0);
    POINT grayed = DropDownItemCentre(0, 4);
    POINT pause = DropDownItemCentre(0, 1);
    // With the pointer on the first item, that row is the navy one, and Pause and the grayed item
    // keep their unselected colours.
    MoveTo(start);
    Then([&] {
        const Framebuffer& screen = headless::Screen();
        RECT game = BarItem(0);
        EXPECT_EQ(screen.At(game.left + 2, 3), 0x000080u);           // the open title in navy
        EXPECT_EQ(screen.At(start.x + 30, start.y - 6), 0x000080u);  // the selected item in navy
        EXPECT_EQ(screen.At(pause.x, pause.y - 7), 0xC0C0C0u);       // the others on grey
        int checkPixels = 0, grayPixels = 0, blackFrame = 0;
        // Counts black in the 13 pixel rows around Pause's centre, left of where the text starts.
        // Beginning two pixels in keeps the black frame out of the count.
        for (int y = pause.y - 6; y <= pause.y + 6; ++y) {
            for (int x = game.left + 2; x < game.left + menus::POPUP_TEXT_LEFT; ++x) checkPixels += screen.At(x, y) == 0;
        }
        for (int y = grayed.y - 6; y <= grayed.y + 6; ++y) {
            for (int x = game.left + menus::POPUP_TEXT_LEFT; x < grayed.x + 30; ++x) grayPixels += screen.At(x, y) == 0x808080u;
        }
        // The left frame must be unbroken: one black pixel for every row from below the bar to the
        // grayed item.
        for (int y = MENU_BAR_HEIGHT; y < grayed.y; ++y) blackFrame += screen.At(game.left, y) == 0;
        EXPECT_GE(checkPixels, 10);  // Pause carries its mark
        EXPECT_GE(grayPixels, 10);
        EXPECT_EQ(blackFrame, grayed.y - MENU_BAR_HEIGHT);
        SaveShot("ui-menu-dropdown.png");
        headless::PressKey(VK_ESCAPE);
    });
    Then([] { headless::PressKey(VK_ESCAPE); });
    PressOnBar(0);
    // Closed again: the drop-down is gone and the client area shows through.
    headless::PumpMessages();
    EXPECT_EQ(headless::Screen().At(start.x, start.y), 0xFFFFFFu);
}

}  // namespace
