// The Replay menu's commands: a deal by its code (a code that is none says so
// and the box stays), the day's deal, the command line's start, a Top 10 row
// watched, a replay file opened and the last game saved.
#include "engine/GameState.h"
#include "halloffame/HallOfFame.h"
#include "replay/DealCode.h"
#include "replay/Recording.h"
#include "replay/ReplayStore.h"
#include "replay/Watch.h"
#include "resources/ResourceIds.h"
#include "shell/ReplayCommands.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ModalScript.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr std::int64_t CHRISTMAS = 1798156800;  // 2026-12-25 00:00 UTC

// Drops every card until the game ends, naming the player when the table takes it.
void PlayToTheEnd(GameHarness& game)
{
    ModalScript answers({[] { Type("Deal"); }, [] { PressEnter(); }});
    for (int i = 0; i < 2000 && GameState.gameOver == 0; ++i) {
        headless::PressKey('M', 'm');
        game.Tick(2);
    }
    ASSERT_EQ(GameState.gameOver, 1);
}

TEST(ReplayCommands, StartDealTakesACodeAndRefusesWhatIsNone)
{
    GameHarness game;
    const std::string code = DealCodeOf(4242);
    ModalScript script({[] { Type("K0QF"); },
                        [] { PressEnter(); },    // not a code: a message box says why
                        [] { PressEnter(); }});  // its OK; the deal box is still open
    script.Then([] {
        // The field still holds the wrong code: clear it, then the right one.
        for (int i = 0; i < 4; ++i) headless::PressKey(VK_BACK, 0x08);
    });
    script.Then([code] { Type(code); });
    script.Then([] { PressEnter(); });
    game.Command(IDM_DEAL_START);
    ASSERT_GE(script.Boxes().size(), 2u);
    EXPECT_EQ(script.Boxes()[1].caption, "Start Deal");
    EXPECT_NE(script.Boxes()[1].text.find("not a deal code"), std::string::npos) << script.Boxes()[1].text;
    EXPECT_EQ(GameState.gameOver, 0);
    EXPECT_EQ(GameState.dealSeed, 4242);
    EXPECT_EQ(GameState.dealChosen, 1);
    PlayToTheEnd(game);
    EXPECT_EQ(ReplayRecording.last.seed, 4242);
    EXPECT_TRUE(ReplayRecording.last.dealChosen);
    EXPECT_FALSE(ReplayRecording.last.daily);
}

TEST(ReplayCommands, TheDailyDealIsTheUtcDatesAndItsReplaySaysSo)
{
    GameHarness game(CHRISTMAS + 3600);
    game.Command(IDM_DEAL_DAILY);
    EXPECT_EQ(GameState.dealSeed, DailySeed(20261225));
    PlayToTheEnd(game);
    EXPECT_TRUE(ReplayRecording.last.daily);
    EXPECT_EQ(ReplayRecording.last.dailyDate, 20261225u);
    // A game started by the clock afterwards is no day's deal.
    game.PressF1();
    PlayToTheEnd(game);
    EXPECT_FALSE(ReplayRecording.last.daily);
    EXPECT_FALSE(ReplayRecording.last.dealChosen);
}

TEST(ReplayCommands, TheCommandLineStartsADealOrTheDaysDeal)
{
    GameHarness game(CHRISTMAS);
    RunStartCommand(game.Window(), ("--deal " + DealCodeOf(777)).c_str());
    EXPECT_EQ(GameState.gameOver, 0);
    EXPECT_EQ(GameState.dealSeed, 777);
    RunStartCommand(game.Window(), "--daily");
    EXPECT_EQ(GameState.dealSeed, DailySeed(20261225));
    char title[64] = {};
    GetWindowText(game.Window(), title, sizeof title);
    EXPECT_EQ(std::string(title), "Handstack 1.0 - deal " + DealCodeOf(DailySeed(20261225)));
}

TEST(ReplayCommands, ATopTenRowsGameIsWatchedAndAnotherFileOpened)
{
    // The page test's game with a Full House: calendar 1001, every card dropped.
    GameHarness game(1001);
    {
        ModalScript answers({[] { Type("Deal"); }, [] { PressEnter(); }});
        game.PressF1();
        game.RunFor(300);
        for (int i = 0; i < 70 && GameState.gameOver == 0; ++i) {
            headless::PressKey(VK_DOWN);
            game.RunFor(200);
        }
        ASSERT_EQ(GameState.gameOver, 1);
    }
    ASSERT_GT(GameState.score, 0) << "the fixture's game enters the fresh table";
    const std::int32_t score = GameState.score;
    const std::vector<std::string> rows = RowReplayFiles();
    ASSERT_FALSE(rows[0].empty());
    ModalScript pick({[] { PressEnter(); }});  // the first row's button has the focus
    game.Command(IDM_REPLAY_ROW);
    ASSERT_EQ(ReplayWatch.playing, 1) << "watching row 1";
    EXPECT_EQ(ReplayWatch.replay.score, score);
    game.Command(IDM_REPLAY_STOP);
    EXPECT_EQ(ReplayWatch.playing, 0);

    // Saved as another file and opened from it.
    {
        ModalScript save({[] {
                              for (int i = 0; i < 40; ++i) headless::PressKey(VK_BACK, 0x08);
                              Type("saved.hsr");
                          },
                          [] { PressEnter(); }});
        game.Command(IDM_REPLAY_SAVE);
    }
    ASSERT_TRUE(std::filesystem::exists("saved.hsr"));
    {
        ModalScript open({[] {
                              for (int i = 0; i < 40; ++i) headless::PressKey(VK_BACK, 0x08);
                              Type("saved.hsr");
                          },
                          [] { PressEnter(); }});
        game.Command(IDM_REPLAY_OPEN);
    }
    EXPECT_EQ(ReplayWatch.playing, 1);
    EXPECT_EQ(ReplayWatch.replay.score, score);

    // A file that is no replay says so, and nothing plays.
    game.Command(IDM_REPLAY_STOP);
    {
        // The field's text is selected when the box opens: typing replaces it.
        ModalScript open({[] { Type("Handstack.scr"); }, [] { PressEnter(); }, [] { PressEnter(); }});
        game.Command(IDM_REPLAY_OPEN);
        ASSERT_GE(open.Boxes().size(), 2u);
        EXPECT_NE(open.Boxes()[1].text.find("cannot be watched: not a Handstack replay"), std::string::npos) << open.Boxes()[1].text;
    }
    EXPECT_EQ(ReplayWatch.playing, 0);
}

}  // namespace
