// The menu used with the mouse, as a player uses it: its commands arrive, and
// its selection messages freeze the game until the mouse comes back over the
// client area or a key is released.
#include "engine/GameState.h"
#include "resources/HandstackResources.h"
#include "resources/ResourceIds.h"
#include "shell/Commands.h"
#include "shell/MainWindow.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ModalScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Screen places of the menu (the bar is the screen's top 20 rows).
constexpr POINT GAME_MENU = {20, 9};
constexpr POINT OPTION_MENU = {70, 9};
constexpr POINT START_ITEM = {30, 29};
constexpr POINT EXIT_ITEM = {30, 130};
constexpr POINT START_LEVEL_ITEM = {100, 29};
// The Start Level submenu: level n at y = 29 + 17 (n - 1).
constexpr POINT LevelItem(int level)
{
    return POINT{228, static_cast<short>(29 + 17 * (level - 1))};
}

// A click at each place in turn, one each time the program waits for input
// (inside the menu's own loop once it is open).
std::vector<ModalScript::Step> Clicks(std::vector<POINT> places)
{
    std::vector<ModalScript::Step> steps;
    for (POINT p : places) steps.push_back([p] { headless::Click(p.x, p.y); });
    return steps;
}

void MoveMouseOverBoard(GameHarness& game)
{
    const POINT origin = game.ClientOrigin();
    headless::MouseMove(origin.x + 260, origin.y + 200);
    game.Pump();
}

TEST(MenuUse, StartFromTheMenuFallsAtOnceWithTheMouseStill)
{
    GameHarness game;
    {
        ModalScript menu(Clicks({START_ITEM}), PressEscape);
        headless::Click(GAME_MENU.x, GAME_MENU.y);
        game.Pump();
    }
    ASSERT_EQ(GameState.gameOver, 0);
    EXPECT_EQ(GameState.menuActive, 0);
    game.Tick(2);
    EXPECT_EQ(GameState.needNewCard, 0) << "the first card spawned with no mouse move";
    const short top = GameState.fallingRect.top;
    game.Tick(1);
    EXPECT_EQ(GameState.fallingRect.top, top + 3);
}

TEST(MenuUse, BrowsingWithoutAChoiceFreezesARunningGame)
{
    GameHarness game;
    game.PressF1();
    game.Tick(3);
    const RECT before = GameState.fallingRect;
    {
        ModalScript menu(Clicks({GAME_MENU}), PressEscape);  // a second click on "Game" closes the menu again
        headless::Click(GAME_MENU.x, GAME_MENU.y);
        game.Pump();
    }
    EXPECT_EQ(GameState.menuActive, 1);
    game.Tick(10);
    EXPECT_EQ(GameState.fallingRect.top, before.top);
    MoveMouseOverBoard(game);
    game.Tick(1);
    EXPECT_EQ(GameState.fallingRect.top, before.top + 3);
}

TEST(MenuUse, EscapeClosesTheMenuAndItsReleaseThawsTheGame)
{
    GameHarness game;
    game.PressF1();
    game.Tick(3);
    const RECT before = GameState.fallingRect;
    {
        ModalScript menu(Clicks({}), PressEscape);  // Escape until the menu is closed
        headless::Click(GAME_MENU.x, GAME_MENU.y);
        game.Pump();
    }
    EXPECT_EQ(GameState.menuActive, 0);
    game.Tick(1);
    EXPECT_EQ(GameState.fallingRect.top, before.top + 3);
}

TEST(MenuUse, TheGameStandsStillWhileTheHelpBoxIsOpen)
{
    GameHarness game;
    game.PressF1();
    game.Tick(3);
    const RECT before = GameState.fallingRect;
    bool boxWasOpen = false;
    const ModalScript::Step lookAndWait = [&] {
        boxWasOpen = GetFocus() != nullptr && GetFocus() != game.Window();
        headless::AdvanceTime(1000);  // ticks reach the main window meanwhile
    };
    {
        ModalScript script({[] { headless::Click(30, 88); }, lookAndWait, lookAndWait, lookAndWait});  // "Help", then Enter
        headless::Click(GAME_MENU.x, GAME_MENU.y);
        game.Pump();
        EXPECT_GE(script.Waits(), 5);
    }
    EXPECT_TRUE(boxWasOpen);
    EXPECT_EQ(GameState.fallingRect.top, before.top);
}

// Each way of using the menu with no game running, then F1: the release of F1
// is a key release, so the new game moves at once, with no mouse movement.
struct MenuUseBeforeF1 {
    const char* what;
    POINT menu;                 // where the menu is opened (x < 0: with F10)
    std::vector<POINT> clicks;  // then clicked through, Escape after the last
};

const MenuUseBeforeF1 MENU_USES[] = {
    {"F10 then Escape", {-1, -1}, {}},
    {"the Game menu opened and closed by a click", GAME_MENU, {GAME_MENU}},
    {"Start Level 3", OPTION_MENU, {START_LEVEL_ITEM, LevelItem(3)}},
    {"Abort", GAME_MENU, {{30, 63}}},
};

class F1AfterTheMenu : public ::testing::TestWithParam<MenuUseBeforeF1> {};

TEST_P(F1AfterTheMenu, TheNewGameMovesAtOnce)
{
    const MenuUseBeforeF1& use = GetParam();
    GameHarness game;
    {
        ModalScript menu(Clicks(use.clicks), PressEscape);
        if (use.menu.x < 0)
            headless::PressKey(VK_F10);
        else
            headless::Click(use.menu.x, use.menu.y);
        game.Pump();
    }
    ASSERT_EQ(GameState.gameOver, 1) << "no game runs before F1";
    ASSERT_EQ(GameState.menuActive, 1) << use.what << " leaves the menu's freeze on";

    game.PressF1();
    ASSERT_EQ(GameState.gameOver, 0);
    EXPECT_EQ(GameState.menuActive, 0);
    game.Tick(1);
    ASSERT_EQ(GameState.needNewCard, 0) << "the first tick spawns and draws the card";
    const short top = GameState.fallingRect.top;
    game.Tick(3);
    EXPECT_EQ(GameState.fallingRect.top, top + 3 * GameState.fallStep) << "after " << use.what;
}

INSTANTIATE_TEST_SUITE_P(Uses, F1AfterTheMenu, ::testing::ValuesIn(MENU_USES),
                         [](const auto& info) { return RowTestName(info.param.what); });

TEST(MenuUse, LevelSevenFromTheSubmenu)
{
    GameHarness game;
    {
        ModalScript menu(Clicks({START_LEVEL_ITEM, LevelItem(7)}), PressEscape);
        headless::Click(OPTION_MENU.x, OPTION_MENU.y);
        game.Pump();
    }
    EXPECT_EQ(GameState.level, 7);
    EXPECT_EQ(CurrentTickInterval(), 50u);
    for (LONG level = 1; level <= 10; ++level)
        EXPECT_EQ((GetMenuState(GetMenu(game.Window()), LevelCommandId(level), MF_BYCOMMAND) & MF_CHECKED) != 0, level == 7) << level;
}

TEST(MenuUse, ExitFromTheMenuEndsTheProgramWithExitCodeZero)
{
    TestDirectory directory;
    ClearProgramGlobals();
    headless::Install(3000);
    ModalScript menu(Clicks({GAME_MENU, EXIT_ITEM}), PressEscape);
    const int code = AppMain(CreateModuleInstance(&HandstackResources()), nullptr, nullptr, SW_SHOWNORMAL);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(CardImages.title, nullptr);
    headless::Uninstall();
}

}  // namespace
