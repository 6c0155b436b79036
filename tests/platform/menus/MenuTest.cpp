// The menu model: loading from a template, the window's menu, and check and
// enable states by command (through submenus) and by position.
#include "tests/support/PlatformFixture.h"

using namespace platformtest;

namespace {

class MenuTest : public PlatformFixture {};

TEST_F(MenuTest, TheClassMenuIsLoadedAndItemsAreFoundByCommandThroughSubmenus)
{
    ASSERT_NE(MakeMenuMain(), nullptr);
    HMENU menu = GetMenu(main);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuState(menu, ID_PAUSE, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu, ID_GRAYED, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, ID_LEVEL1, MF_BYCOMMAND), MF_CHECKED);  // inside Option > Start Level
    EXPECT_EQ(GetMenuState(menu, ID_LEVEL1 + 2, MF_BYCOMMAND), 0u);
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), MF_POPUP);
    EXPECT_EQ(GetMenuState(menu, 7, MF_BYPOSITION), MENU_ITEM_NOT_FOUND);
    EXPECT_EQ(GetMenuState(menu, 12345, MF_BYCOMMAND), MENU_ITEM_NOT_FOUND);
    EXPECT_EQ(GetMenuState(nullptr, ID_PAUSE, MF_BYCOMMAND), MENU_ITEM_NOT_FOUND);
}

TEST_F(MenuTest, CommandZeroIsTheItemNotASeparatorOrAPopup)
{
    ASSERT_NE(MakeMenuMain(), nullptr);
    HMENU menu = GetMenu(main);
    // Abort (id 0) stands after Start and Pause; the separator and the pop-ups
    // also carry 0 but have no command.
    EXPECT_EQ(CheckMenuItem(menu, ID_ABORT, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    HMENU game = menus::Find(menu)->items[0].popup;
    EXPECT_EQ(GetMenuState(game, 2, MF_BYPOSITION), MF_CHECKED);
    EXPECT_EQ(GetMenuState(game, 3, MF_BYPOSITION), MF_SEPARATOR);
}

struct StateCase {
    const char* name;
    bool check;  // CheckMenuItem, else EnableMenuItem
    UINT id;
    UINT flags;
    UINT previous;    // what the call returns
    UINT stateAfter;  // GetMenuState afterwards
};

class MenuStateTest : public PlatformFixture, public ::testing::WithParamInterface<StateCase> {};

TEST_P(MenuStateTest, ChangesTheStateAndReturnsThePreviousOne)
{
    const StateCase& c = GetParam();
    ASSERT_NE(MakeMenuMain(), nullptr);
    HMENU menu = GetMenu(main);
    UINT previous = c.check ? CheckMenuItem(menu, c.id, MF_BYCOMMAND | c.flags) : EnableMenuItem(menu, c.id, MF_BYCOMMAND | c.flags);
    EXPECT_EQ(previous, c.previous);
    EXPECT_EQ(GetMenuState(menu, c.id, MF_BYCOMMAND), c.stateAfter);
    // The same call again reports the state it has just set.
    UINT again = c.check ? CheckMenuItem(menu, c.id, MF_BYCOMMAND | c.flags) : EnableMenuItem(menu, c.id, MF_BYCOMMAND | c.flags);
    EXPECT_EQ(again, c.stateAfter & (c.check ? MF_CHECKED : MF_GRAYED));
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuStateTest,
                         ::testing::Values(StateCase{"UncheckChecked", true, ID_PAUSE, MF_UNCHECKED, MF_CHECKED, 0},
                                           StateCase{"CheckUnchecked", true, ID_START, MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
                                           StateCase{"CheckInSubmenu", true, ID_LEVEL1 + 1, MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
                                           StateCase{"UncheckInSubmenu", true, ID_LEVEL1, MF_UNCHECKED, MF_CHECKED, 0},
                                           StateCase{"CheckKeepsGrayed", true, ID_GRAYED, MF_CHECKED, MF_UNCHECKED, MF_CHECKED | MF_GRAYED},
                                           StateCase{"GrayEnabled", false, ID_LEVEL1, MF_GRAYED, MF_ENABLED, MF_GRAYED | MF_CHECKED},
                                           StateCase{"EnableGrayed", false, ID_GRAYED, MF_ENABLED, MF_GRAYED, 0},
                                           StateCase{"GrayAbort", false, ID_ABORT, MF_GRAYED, MF_ENABLED, MF_GRAYED}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, UnknownItemsAndMenusReportNotFound)
{
    ASSERT_NE(MakeMenuMain(), nullptr);
    HMENU menu = GetMenu(main);
    EXPECT_EQ(CheckMenuItem(menu, 999, MF_BYCOMMAND | MF_CHECKED), MENU_ITEM_NOT_FOUND);
    EXPECT_EQ(EnableMenuItem(menu, 999, MF_BYCOMMAND | MF_GRAYED), MENU_ITEM_NOT_FOUND);
    EXPECT_EQ(EnableMenuItem(menu, 9, MF_BYPOSITION | MF_GRAYED), MENU_ITEM_NOT_FOUND);
    EXPECT_EQ(LoadMenu(instance, MAKEINTRESOURCE(999)), nullptr);
    EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(MENU_ID)), nullptr);
}

TEST_F(MenuTest, EveryLoadIsItsOwnCopyAndDestroyMenuDetachesIt)
{
    ASSERT_NE(MakeMenuMain(), nullptr);
    HMENU other = LoadMenu(instance, MAKEINTRESOURCE(MENU_ID));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, GetMenu(main));
    CheckMenuItem(other, ID_START, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_EQ(GetMenuState(GetMenu(main), ID_START, MF_BYCOMMAND), 0u);
    EXPECT_TRUE(SetMenu(main, other));
    EXPECT_EQ(GetMenu(main), other);
    EXPECT_TRUE(DestroyMenu(other));
    EXPECT_EQ(GetMenu(main), nullptr);
    EXPECT_EQ(GetMenuState(other, ID_START, MF_BYCOMMAND), MENU_ITEM_NOT_FOUND);
    EXPECT_FALSE(DestroyMenu(other));
}

TEST_F(MenuTest, AFreshBackendForgetsTheMenusOfEarlierWindows)
{
    ASSERT_NE(MakeMenuMain(), nullptr);
    headless::Install();
    WNDCLASS plain{};
    plain.lpfnWndProc = RecordingProc;
    plain.lpszClassName = "Plain";
    ASSERT_TRUE(RegisterClass(&plain));
    HWND window = CreateWindow("Plain", "x", WS_OVERLAPPED, 0, 0, 525, 422, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetMenu(window), nullptr);
}

TEST_F(MenuTest, TheBarIsDrawnAboveTheClientArea)
{
    ASSERT_NE(MakeMenuMain(), nullptr);
    headless::PumpMessages();
    RECT client{};
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, 523);
    EXPECT_EQ(client.bottom, 382);
    const Framebuffer& screen = headless::Screen();
    ASSERT_GE(screen.height, MENU_BAR_HEIGHT);
    RECT game = BarItem(0);
    EXPECT_EQ(screen.At(2, 2), 0xC0C0C0u);               // the grey face
    EXPECT_EQ(screen.At(300, MENU_BAR_HEIGHT - 1), 0u);  // the line under the bar
    // Some black text inside the first item.
    int dark = 0;
    for (int y = 0; y < MENU_BAR_HEIGHT - 1; ++y) {
        for (int x = game.left; x < game.right; ++x) dark += screen.At(x, y) == 0;
    }
    EXPECT_GT(dark, 10);
    EXPECT_EQ(headless::ClientPixel(main, 0, 0), 0xFFFFFFu);  // the client area starts below
}

}  // namespace
