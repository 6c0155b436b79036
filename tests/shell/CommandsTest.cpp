// The menu commands: flags and check marks together, the level items, the
// drawing that Top 10 and Card Preview do when switched off, the boxes, Exit.
#include "engine/GameState.h"
#include "resources/ResourceIds.h"
#include "screen/Layout.h"
#include "shell/Commands.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GameScripts.h"
#include "tests/support/ModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr std::uint32_t BLUE = Rgb(0, 0, 255);
constexpr std::uint32_t GREY = Rgb(128, 128, 128);

UINT State(GameHarness& game, UINT id)
{
    return GetMenuState(GetMenu(game.Window()), id, MF_BYCOMMAND);
}

bool Checked(GameHarness& game, UINT id)
{
    return (State(game, id) & MF_CHECKED) != 0;
}

bool Grayed(GameHarness& game, UINT id)
{
    return (State(game, id) & MF_GRAYED) != 0;
}

std::string MarkedLevels(GameHarness& game)
{
    std::string marked;
    for (LONG level = 1; level <= 10; ++level)
        if (Checked(game, LevelCommandId(level))) marked += std::to_string(level) + " ";
    return marked;
}

int CountInRect(GameHarness& game, const RECT& r, std::uint32_t color)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += game.Pixel(x, y) == color;
    return n;
}

TEST(Commands, MarksAtStartMatchTheFlags)
{
    GameHarness game;
    EXPECT_EQ(MarkedLevels(game), "1 ");
    EXPECT_TRUE(Checked(game, IDM_SOUND));
    EXPECT_TRUE(Checked(game, IDM_PREVIEW));
    EXPECT_TRUE(Checked(game, IDM_TOP10));
    EXPECT_TRUE(Checked(game, IDM_PAUSE_INACTIVE));
    EXPECT_EQ(GameState.pauseWhenInactive, 1);
    EXPECT_FALSE(Checked(game, IDM_PAUSE));
    const GameStateRecord& g = GameState;
    EXPECT_EQ(g.soundOn + g.previewOn + g.showTopTen + g.level, 4);
    EXPECT_EQ(g.paused + g.menuActive, 0);
    EXPECT_EQ(g.gameOver, 1);
    EXPECT_EQ(CurrentTickInterval(), 150u);
}

struct Toggle {
    const char* what;
    UINT id;
    short GameStateRecord::*flag;
};

class Toggles : public ::testing::TestWithParam<Toggle> {};

TEST_P(Toggles, FlipFlagAndMarkTogether)
{
    const Toggle& t = GetParam();
    GameHarness game;
    for (int i = 0; i < 3; ++i) {
        const short before = GameState.*(t.flag);
        game.Command(t.id);
        EXPECT_EQ(GameState.*(t.flag), 1 - before) << t.what;
        EXPECT_EQ(Checked(game, t.id), GameState.*(t.flag) == 1) << t.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Options, Toggles,
                         ::testing::Values(Toggle{"Pause", IDM_PAUSE, &GameStateRecord::paused},
                                           Toggle{"Sound", IDM_SOUND, &GameStateRecord::soundOn},
                                           Toggle{"Card Preview", IDM_PREVIEW, &GameStateRecord::previewOn},
                                           Toggle{"Show Top 10", IDM_TOP10, &GameStateRecord::showTopTen},
                                           Toggle{"Pause When Inactive", IDM_PAUSE_INACTIVE, &GameStateRecord::pauseWhenInactive}),
                         [](const auto& info) { return RowTestName(info.param.what); });

TEST(Commands, LevelSevenThenStartRunsAtFiftyMillisecondsWithStepThree)
{
    GameHarness game;
    game.Command(LevelCommandId(7));
    EXPECT_EQ(GameState.level, 7);
    EXPECT_EQ(GameState.fallStep, 5);
    EXPECT_EQ(CurrentTickInterval(), 50u);
    EXPECT_EQ(MarkedLevels(game), "7 ");

    game.Command(IDM_START);
    EXPECT_EQ(GameState.gameOver, 0);
    EXPECT_EQ(GameState.level, 7);
    EXPECT_EQ(GameState.fallStep, 3);
    EXPECT_EQ(CurrentTickInterval(), 50u);
    for (LONG level = 1; level <= 10; ++level) EXPECT_TRUE(Grayed(game, LevelCommandId(level))) << level;
    EXPECT_FALSE(Grayed(game, IDM_START));
}

TEST(Commands, EveryLevelItemSetsItsRowAndLeavesOneMark)
{
    GameHarness game;
    for (LONG level = 1; level <= 10; ++level) {
        // As after a game that rose in level: the mark is not on the item of
        // the current level.
        GameState.level = level == 10 ? 1 : level + 1;
        game.Command(LevelCommandId(level));
        EXPECT_EQ(GameState.level, level);
        EXPECT_EQ(GameState.fallStep, LevelSpeed[level - 1].fallStep);
        EXPECT_EQ(CurrentTickInterval(), LevelSpeed[level - 1].interval);
        EXPECT_EQ(MarkedLevels(game), std::to_string(level) + " ");
    }
    EXPECT_EQ(LevelCommandId(1), 40006u);
    EXPECT_EQ(LevelCommandId(10), 40015u);
}

TEST(Commands, LevelSpeedTable)
{
    const LevelSpeedRow expected[10] = {{120, 3}, {80, 3}, {40, 3}, {60, 4}, {40, 4}, {30, 4}, {50, 5}, {30, 5}, {20, 5}, {0, 5}};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(LevelSpeed[i].interval, expected[i].interval) << i + 1;
        EXPECT_EQ(LevelSpeed[i].fallStep, expected[i].fallStep) << i + 1;
    }
}

TEST(Commands, StartAndAbortTakeThePauseMarkOffWithTheFlag)
{
    GameHarness game;
    for (UINT command : {IDM_START, IDM_ABORT}) {
        game.Command(IDM_PAUSE);
        ASSERT_TRUE(Checked(game, IDM_PAUSE));
        game.Command(command);
        EXPECT_EQ(GameState.paused, 0) << command;
        EXPECT_FALSE(Checked(game, IDM_PAUSE)) << command;
    }
}

TEST(Commands, PauseWithoutAGameBlocksF1ButNotStart)
{
    GameHarness game;
    game.Command(IDM_PAUSE);
    game.PressF1();
    EXPECT_EQ(GameState.gameOver, 1);
    game.Command(IDM_START);
    EXPECT_EQ(GameState.gameOver, 0);
    EXPECT_EQ(GameState.paused, 0);
}

TEST(Commands, StartDuringAGameBeginsAFreshOne)
{
    GameHarness game;
    game.PressF1();
    game.Tick(2);
    headless::PressKey('M', 'm');
    game.Pump();
    GameState.score = 55;
    game.Command(IDM_START);
    EXPECT_EQ(GameState.score, 0);
    EXPECT_EQ(GameState.gameOver, 0);
    EXPECT_EQ(GameState.needNewCard, 1);
    for (const Column& c : GameState.columns) EXPECT_EQ(c.count, 0);
}

TEST(Commands, AbortDropsTheGameAndEnablesTheLevels)
{
    GameHarness game;
    game.PressF1();
    game.Tick(2);
    headless::PressKey('M', 'm');
    game.Pump();
    ASSERT_TRUE(Grayed(game, LevelCommandId(4)));
    game.Command(IDM_ABORT);
    EXPECT_EQ(GameState.gameOver, 1);
    for (LONG level = 1; level <= 10; ++level) EXPECT_FALSE(Grayed(game, LevelCommandId(level))) << level;
    const RECT& board = ScreenLayout.boardRect;
    EXPECT_EQ(CountInRect(game,
                          RECT{board.left, static_cast<short>(board.top + 2), board.right, static_cast<short>(board.bottom - 2)},
                          Rgb(255, 255, 255)),
              200 * 374);
    game.Tick(5);
    for (const Column& c : GameState.columns) EXPECT_EQ(c.count, 0);
}

TEST(Commands, TopTenOffDrawsAnEmptyBevelBoxAndOnDrawsTheListAtOnce)
{
    GameHarness game;
    const RECT& panel = ScreenLayout.topTenPanel;
    ASSERT_GT(CountInRect(game, panel, BLUE), 0);
    const Framebuffer shownAtStart = game.Client();
    game.Command(IDM_TOP10);
    EXPECT_EQ(CountInRect(game, panel, BLUE), 0);
    EXPECT_EQ(game.Pixel(panel.left + 3, panel.top + 3), Rgb(0, 0, 0));
    EXPECT_EQ(game.Pixel(panel.right - 3, panel.bottom - 3), Rgb(192, 192, 192));
    EXPECT_EQ(game.Pixel(450, 250), GREY);
    game.Command(IDM_TOP10);
    const Framebuffer shownAgain = game.Client();
    for (int y = panel.top; y < panel.bottom; ++y)
        for (int x = panel.left; x < panel.right; ++x)
            ASSERT_EQ(shownAgain.At(x, y), shownAtStart.At(x, y)) << "panel at " << x << "," << y;
}

TEST(Commands, PreviewOffDrawsEmptyFramesAndOnShowsTheDealAtOnce)
{
    GameHarness game;
    game.PressF1();
    game.Tick(2);
    const RECT card1 = {50, 40, 100, 110};
    game.Command(IDM_PREVIEW);
    EXPECT_EQ(CountInRect(game, {51, 41, 99, 109}, GREY), 48 * 68);
    game.Command(IDM_PREVIEW);
    const BitmapResource& first = CardBitmap(GameState.nextCards[0]);
    EXPECT_EQ(game.Pixel(card1.left + 25, card1.top + 35), first.pixels[35 * 50 + 25]);
    EXPECT_EQ(game.Pixel(card1.left, card1.top), first.pixels[0]);
    headless::PressKey('M', 'm');  // lands; the next tick spawns and shows the new deal
    game.Pump();
    game.Tick(1);
    const BitmapResource& next = CardBitmap(GameState.nextCards[0]);
    EXPECT_EQ(game.Pixel(card1.left + 25, card1.top + 35), next.pixels[35 * 50 + 25]);
}

TEST(Commands, UnknownCommandsDoNothing)
{
    GameHarness game;
    const GameStateRecord before = GameState;
    for (UINT id : {40003u, 40004u, 40017u, 1u, 65535u}) game.Command(id);
    EXPECT_EQ(std::memcmp(&before, &GameState, sizeof before), 0);
    EXPECT_EQ(MarkedLevels(game), "1 ");
}

// The modal boxes run inside the command; the idle hook plays the user.
// Help and About carry no decision: Enter and Esc (the box's own Close sends
// the same IDCANCEL) end them alike; a close request for the main window ends the box and then the
// program.
TEST(Commands, HelpAndAboutCloseOnEnterEscapeAndClose)
{
    struct Leave {
        const char* what;
        std::function<void()> act;
        bool programEnds;
    };
    const Leave leaves[] = {
        {"Enter", [] { headless::PressKey(VK_RETURN, '\r'); }, false},
        {"Esc (IDCANCEL, as the box's Close)", [] { headless::PressKey(VK_ESCAPE); }, false},
        {"a close request", [] { headless::RequestClose(); }, true},
    };
    for (UINT command : {IDM_HELP, IDM_ABOUT}) {
        for (const Leave& leave : leaves) {
            GameHarness game;
            {
                ModalScript script({[&] { leave.act(); }}, [] {});
                game.Command(command);
                EXPECT_EQ(script.Waits(), 1) << leave.what << ": the box took one look to close";
                ASSERT_FALSE(script.Boxes().empty()) << leave.what;
                EXPECT_EQ(script.Boxes()[0].caption, command == IDM_HELP ? "Help" : "AboutDeckfall");
            }
            // The request for the main window is carried out back in its own loop.
            game.Pump();
            EXPECT_EQ(IsWindow(game.Window()) == FALSE, leave.programEnds) << leave.what;
            if (!leave.programEnds) {
                EXPECT_EQ(GetFocus(), game.Window()) << leave.what;
            }
        }
    }
}

TEST(Commands, TimerThatCannotBeRestartedIsReportedAndTheLevelSetAllTheSame)
{
    GameHarness game;
    ModalScript script;  // OKs the box
    headless::SetTimerLimit(0);
    game.Command(LevelCommandId(5));
    headless::SetTimerLimit(32);
    EXPECT_EQ(script.Waits(), 1);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].caption, "Error");
    EXPECT_EQ(GameState.level, 5);
    EXPECT_EQ(GameState.fallStep, 4);
    // No ticks now: a started game stands still until a level command succeeds.
    game.PressF1();
    game.Tick(5);
    EXPECT_EQ(GameState.needNewCard, 1);
}

TEST(Commands, ExitEndsTheProgramWithExitCodeZero)
{
    GameHarness game;
    SendMessage(game.Window(), WM_COMMAND, IDM_EXIT, 0);
    EXPECT_FALSE(IsWindow(game.Window()));
    MSG message{};
    bool quit = false;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message == WM_QUIT) {
            quit = true;
            break;
        }
    EXPECT_TRUE(quit);
    EXPECT_EQ(message.wParam, 0u);
}

}  // namespace
