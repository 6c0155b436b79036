// The main window: entry and exit, creation and its failures, the routing of
// messages, and the menu freeze.
#include "engine/GameState.h"
#include "halloffame/HallOfFame.h"
#include "platform/backends/headless/Headless.h"
#include "resources/HandstackResources.h"
#include "resources/ResourceIds.h"
#include "screen/Layout.h"
#include "shell/Commands.h"
#include "screen/Primitives.h"
#include "shell/MainWindow.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GameScripts.h"
#include "tests/support/ModalScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(MainWindow, CreatedAsTheProgramMakesIt)
{
    GameHarness game;
    char title[64] = "";
    GetWindowText(game.Window(), title, sizeof title);
    EXPECT_STREQ(title, "Handstack 1.0");
    RECT frame, client;
    GetWindowRect(game.Window(), &frame);
    GetClientRect(game.Window(), &client);
    EXPECT_EQ(frame.left, 30);
    EXPECT_EQ(frame.top, 40);
    EXPECT_EQ(frame.right - frame.left, 525);
    EXPECT_EQ(frame.bottom - frame.top, 422);
    EXPECT_EQ(client.right, 523);
    EXPECT_EQ(client.bottom, 382);
    EXPECT_TRUE(IsWindowVisible(game.Window()));
    EXPECT_NE(GetMenu(game.Window()), nullptr);
    for (HBITMAP card : CardImages.cards) EXPECT_NE(card, nullptr);
    EXPECT_NE(CardImages.title, nullptr);
    EXPECT_EQ(GameState.gameOver, 1);
    EXPECT_EQ(GameState.needNewCard, 1);
    // The Hall of Fame file is made when there is none.
    EXPECT_EQ(std::filesystem::file_size(game.Directory() / "Handstack.scr"), 200u);
}

TEST(MainWindow, TheDesktopShowsTheProgramsIcon)
{
    GameHarness game;
    headless::Screen();
    const Framebuffer& shown = headless::WindowIcon();
    const BitmapResource& icon = HandstackResources().icons.at(IDI_APP);
    ASSERT_EQ(shown.width, 32);
    ASSERT_EQ(shown.height, 32);
    EXPECT_EQ(shown.pixels, icon.pixels);
}

TEST(MainWindow, TicksDoNothingWhileNoGameRuns)
{
    GameHarness game;
    const Framebuffer before = game.Client();
    game.Tick(20);
    EXPECT_EQ(game.Client().pixels, before.pixels);
}

// The program's own entry: AppMain runs the message loop until the window goes.
TEST(MainWindow, AppMainEndsWithExitCodeZeroAfterReleasingWhatTheWindowHeld)
{
    TestDirectory directory;
    ClearProgramGlobals();
    headless::Install(2000);
    ModalScript script({[] { headless::RequestClose(); }});  // the platform's close request destroys the window
    const int code = AppMain(CreateModuleInstance(&HandstackResources()), nullptr, nullptr, SW_SHOWNORMAL);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(script.Waits(), 1);
    for (HBITMAP card : CardImages.cards) EXPECT_EQ(card, nullptr);
    EXPECT_EQ(CardImages.title, nullptr);
    EXPECT_EQ(captionFont, nullptr);
    EXPECT_EQ(listFont, nullptr);
    headless::Uninstall();
}

TEST(MainWindow, SecondCopyUsesTheFirstCopysClass)
{
    GameHarness first;
    HWND firstWindow = first.Window();
    HINSTANCE instance = appInstance;
    // A second copy does not register again (that would fail: the class exists).
    EXPECT_EQ(RegisterMainClass(instance), FALSE);
    HWND second = CreateMainWindow(instance, SW_SHOWNORMAL);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, firstWindow);
    DestroyWindow(second);
}

// The start-up failures, each reported once in a box the idle hook answers.
struct StartupCase {
    const char* what;
    int timerLimit;
    int missingBitmap;  // 0: none
    const char* text;
    const char* caption;
    int cardsLoaded;
    bool titleLoaded;
};

const StartupCase STARTUP_CASES[] = {
    {"no timer", 0, 0, "No Timer is Available", "Error", 0, false},
    {"a card missing", 32, IDB_CARD_BASE + 10, "Missing Resource.", "Fatal Error", 10, false},
    {"the title missing", 32, IDB_TITLE, "Missing Resource.", "Fatal Error", 52, false},
};

class Startup : public ::testing::TestWithParam<StartupCase> {};

TEST_P(Startup, FailureIsReportedOnceAndTheWindowStillOpens)
{
    const StartupCase& s = GetParam();
    static ResourceTable table;
    table = HandstackResources();
    if (s.missingBitmap != 0) table.bitmaps.erase(s.missingBitmap);
    std::optional<ModalScript> boxes;  // OKs each box
    GameHarness game(1000, [&] {
        headless::SetTimerLimit(s.timerLimit);
        appInstance = CreateModuleInstance(&table);
        boxes.emplace();
    });
    const int waits = boxes->Waits();
    const std::string caption = boxes->Boxes().empty() ? "" : boxes->Boxes()[0].caption;
    boxes.reset();
    headless::SetTimerLimit(32);
    ASSERT_EQ(waits, 1) << s.what;
    EXPECT_EQ(caption, s.caption);
    EXPECT_TRUE(IsWindowVisible(game.Window()));
    int loaded = 0;
    for (HBITMAP card : CardImages.cards) loaded += card != nullptr;
    EXPECT_EQ(loaded, s.cardsLoaded);
    EXPECT_EQ(CardImages.title != nullptr, s.titleLoaded);
    EXPECT_EQ(GameState.gameOver, 1);

    // A game still runs; where an image is missing the board stays as it was.
    game.PressF1();
    for (int i = 0; i < 20; ++i) {
        headless::PressKey('M', 'm');
        game.Pump();
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, Startup, ::testing::ValuesIn(STARTUP_CASES),
                         [](const auto& info) { return RowTestName(info.param.what); });

// The menu freeze, through the messages the menu sends.
struct FreezeCase {
    const char* what;
    void (*thaw)(GameHarness&);
    bool thaws;
};

void MoveMouseOverClient(GameHarness& game)
{
    const POINT origin = game.ClientOrigin();
    headless::MouseMove(origin.x + 300, origin.y + 200);
    game.Pump();
}

void ReleaseLeftButtonOverClient(GameHarness& game)
{
    SendMessage(game.Window(), WM_LBUTTONUP, 0, MAKELONG(300, 200));
}

void ReleaseAKey(GameHarness& game)
{
    headless::PressKey('A', 'a');
    game.Pump();
}

void TypeALetter(GameHarness& game)
{
    headless::KeyDown('J', 'j');
    game.Pump();
}

void Nothing(GameHarness&) {}

const FreezeCase FREEZE_CASES[] = {
    {"mouse move over the client area", MoveMouseOverClient, true},
    {"left button released over the client area", ReleaseLeftButtonOverClient, true},
    {"a key released", ReleaseAKey, true},
    {"a letter pressed, not released", TypeALetter, false},
    {"nothing", Nothing, false},
};

class MenuFreeze : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(MenuFreeze, StartFromTheMenuWaitsUntilTheMouseOrAKeyComesBack)
{
    const FreezeCase& f = GetParam();
    GameHarness game;
    // Every move through the menu sends WM_MENUSELECT, the closing included.
    SendMessage(game.Window(), WM_MENUSELECT, IDM_START, 0);
    SendMessage(game.Window(), WM_COMMAND, IDM_START, 0);
    SendMessage(game.Window(), WM_MENUSELECT, 0, MAKELONG(MENUSELECT_CLOSED, 0));
    game.Tick(10);
    EXPECT_EQ(GameState.needNewCard, 1) << f.what;
    EXPECT_EQ(GameState.menuActive, 1);

    f.thaw(game);
    game.Tick(2);
    EXPECT_EQ(GameState.needNewCard, f.thaws ? 0 : 1) << f.what;
    EXPECT_EQ(GameState.menuActive, f.thaws ? 0 : 1) << f.what;
}

INSTANTIATE_TEST_SUITE_P(Thaws, MenuFreeze, ::testing::ValuesIn(FREEZE_CASES),
                         [](const auto& info) { return RowTestName(info.param.what); });

TEST(MenuFreezeTest, F1StartsAGameThatFallsAtOnce)
{
    GameHarness game;
    game.PressF1();
    game.Tick(1);
    EXPECT_EQ(GameState.needNewCard, 0);
    const short top = GameState.fallingRect.top;
    game.Tick(1);
    EXPECT_EQ(GameState.fallingRect.top, top + 3);
}

TEST(MenuFreezeTest, MenuUseDuringAGameFreezesFallAndClock)
{
    GameHarness game;
    game.PressF1();
    game.Tick(3);
    SendMessage(game.Window(), WM_MENUSELECT, 0, MAKELONG(MENUSELECT_CLOSED, 0));
    const RECT before = GameState.fallingRect;
    const LONG elapsed = GameState.elapsedSeconds;
    game.Tick(40);  // several seconds
    EXPECT_EQ(GameState.fallingRect.top, before.top);
    EXPECT_EQ(GameState.elapsedSeconds, elapsed);
    headless::KeyDown('L', 'l');  // ignored: the menu was used
    game.Pump();
    EXPECT_EQ(GameState.fallingRect.left, before.left);
    headless::KeyUp('L');  // its release thaws the game
    game.Pump();
    game.Tick(1);
    EXPECT_GT(GameState.fallingRect.top, before.top);
}

}  // namespace
