// The keys' guards: which key acts in which state of the game, and what it
// does to menuActive.
#include "engine/GameState.h"
#include "platform/Menu.h"
#include "resources/ResourceIds.h"
#include "shell/Keyboard.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GameScripts.h"

#include <gtest/gtest.h>

namespace {

enum class Action { None, Left, Right, Cycle, Drop, Start };

const char* Name(Action a)
{
    switch (a) {
    case Action::None:
        return "nothing";
    case Action::Left:
        return "left";
    case Action::Right:
        return "right";
    case Action::Cycle:
        return "cycle";
    case Action::Drop:
        return "drop";
    case Action::Start:
        return "start";
    }
    return "?";
}

enum class State { Running, Paused, NoGame, PausedNoGame };

struct KeyCase {
    const char* what;
    State state;
    short menuActive;
    bool release;  // WM_KEYUP of key; otherwise a press that makes character
    UINT key;
    WORD character;
    Action action;
    short menuActiveAfter;
};

const KeyCase KEY_CASES[] = {
    {"j", State::Running, 0, false, 'J', 'j', Action::Left, 0},
    {"J", State::Running, 0, false, 'J', 'J', Action::Left, 0},
    {"l", State::Running, 0, false, 'L', 'l', Action::Right, 0},
    {"L", State::Running, 0, false, 'L', 'L', Action::Right, 0},
    {"k", State::Running, 0, false, 'K', 'k', Action::Cycle, 0},
    {"K", State::Running, 0, false, 'K', 'K', Action::Cycle, 0},
    {"m", State::Running, 0, false, 'M', 'm', Action::Drop, 0},
    {"M", State::Running, 0, false, 'M', 'M', Action::Drop, 0},
    {"comma", State::Running, 0, false, 0xBC, ',', Action::Drop, 0},
    {"a", State::Running, 0, false, 'A', 'a', Action::None, 0},
    {"left arrow", State::Running, 0, false, VK_LEFT, 0, Action::Left, 0},
    {"right arrow", State::Running, 0, false, VK_RIGHT, 0, Action::Right, 0},
    {"up arrow", State::Running, 0, false, VK_UP, 0, Action::Cycle, 0},
    {"down arrow", State::Running, 0, false, VK_DOWN, 0, Action::Drop, 0},
    {"arrow's release", State::Running, 0, true, VK_LEFT, 0, Action::None, 0},
    {"F1 in a game", State::Running, 1, true, VK_F1, 0, Action::None, 0},
    {"letter after menu use", State::Running, 1, false, 'J', 'j', Action::None, 1},
    {"letter's release after menu use", State::Running, 1, true, 'J', 0, Action::None, 0},
    {"arrow after menu use", State::Running, 1, false, VK_LEFT, 0, Action::Left, 0},
    {"arrow's release after menu use", State::Running, 1, true, VK_LEFT, 0, Action::None, 0},
    {"shift's release after menu use", State::Running, 1, true, VK_SHIFT, 0, Action::None, 0},
    {"letter while paused", State::Paused, 0, false, 'J', 'j', Action::None, 0},
    {"arrow while paused", State::Paused, 1, false, VK_LEFT, 0, Action::None, 1},
    {"F1 while paused", State::Paused, 0, true, VK_F1, 0, Action::None, 0},
    {"letter with no game", State::NoGame, 0, false, 'M', 'm', Action::None, 0},
    {"arrow with no game", State::NoGame, 1, false, VK_DOWN, 0, Action::None, 1},
    {"F1 with no game", State::NoGame, 0, true, VK_F1, 0, Action::Start, 0},
    {"F1 with no game after menu use", State::NoGame, 1, true, VK_F1, 0, Action::Start, 0},
    {"F1 paused with no game", State::PausedNoGame, 0, true, VK_F1, 0, Action::None, 0},
};

struct Snapshot {
    short fallingColumn;
    short cycleIndex;
    short gameOver;
    short counts[COLUMN_COUNT];
    RECT fallingRect;

    static Snapshot Take()
    {
        const GameStateRecord& g = GameState;
        Snapshot s{g.fallingColumn, g.cycleIndex, g.gameOver, {}, g.fallingRect};
        for (int c = 0; c < COLUMN_COUNT; ++c) s.counts[c] = g.columns[c].count;
        return s;
    }
};

Action Observed(const Snapshot& before, const Snapshot& after)
{
    if (before.gameOver == 1 && after.gameOver == 0) return Action::Start;
    if (after.fallingColumn == before.fallingColumn - 1) return Action::Left;
    if (after.fallingColumn == before.fallingColumn + 1) return Action::Right;
    for (int c = 0; c < COLUMN_COUNT; ++c)
        if (after.counts[c] != before.counts[c]) return Action::Drop;
    if (after.cycleIndex != before.cycleIndex) return Action::Cycle;
    if (after.fallingRect.top != before.fallingRect.top) return Action::Drop;
    return Action::None;
}

class Keys : public ::testing::TestWithParam<KeyCase> {
protected:
    // A card falling freely in column 1, so that it can go either way.
    Keys() : game(CalendarStartWithFirstColumn(1)) {}
    GameHarness game;
};

TEST_P(Keys, ActOnlyInTheirState)
{
    const KeyCase& k = GetParam();
    game.PressF1();
    game.Tick(2);
    ASSERT_EQ(GameState.fallingColumn, 1);
    ASSERT_EQ(GameState.needNewCard, 0);
    GameStateRecord& g = GameState;
    g.paused = k.state == State::Paused || k.state == State::PausedNoGame;
    g.gameOver = k.state == State::NoGame || k.state == State::PausedNoGame;
    g.menuActive = k.menuActive;

    const Snapshot before = Snapshot::Take();
    if (k.release)
        headless::KeyUp(k.key);
    else
        headless::KeyDown(k.key, k.character);
    game.Pump();
    const Snapshot after = Snapshot::Take();

    EXPECT_STREQ(Name(Observed(before, after)), Name(k.action)) << k.what;
    EXPECT_EQ(g.menuActive, k.menuActiveAfter) << k.what;
}

INSTANTIATE_TEST_SUITE_P(StateByKey, Keys, ::testing::ValuesIn(KEY_CASES), [](const auto& info) { return RowTestName(info.param.what); });

TEST(KeyRepeat, HeldLettersAndHeldArrowsActOnThePressAndRepeat)
{
    GameHarness game(CalendarStartWithFirstColumn(3));
    game.PressF1();
    game.Tick(2);
    ASSERT_EQ(GameState.fallingColumn, 3);

    headless::KeyDown(VK_LEFT);
    game.Pump();
    EXPECT_EQ(GameState.fallingColumn, 2);  // at once, not at the release
    game.RunFor(540);                       // repeats after 500 ms, every 33 ms
    EXPECT_EQ(GameState.fallingColumn, 0);
    headless::KeyUp(VK_LEFT);
    game.Pump();
    EXPECT_EQ(GameState.fallingColumn, 0);

    headless::KeyDown('L', 'l');
    game.RunFor(600);
    headless::KeyUp('L');
    game.Pump();
    EXPECT_EQ(GameState.fallingColumn, 3);
}

// P (either case) is the menu's Pause: it flips paused and the item's mark
// together, in every state the command works in, after menu use too.
struct PauseCase {
    const char* what;
    State state;
    short menuActive;
    WORD character;
};

const PauseCase PAUSE_CASES[] = {
    {"p in a game", State::Running, 0, 'p'},
    {"P in a game", State::Running, 0, 'P'},
    {"p while paused", State::Paused, 0, 'p'},
    {"P after menu use", State::Running, 1, 'P'},
    {"p with no game", State::NoGame, 0, 'p'},
    {"p paused with no game", State::PausedNoGame, 0, 'p'},
};

class PauseKey : public ::testing::TestWithParam<PauseCase> {
protected:
    PauseKey() : game(CalendarStartWithFirstColumn(1)) {}
    bool Marked() { return (GetMenuState(GetMenu(game.Window()), IDM_PAUSE, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    GameHarness game;
};

TEST_P(PauseKey, ActsAsTheMenusPause)
{
    const PauseCase& k = GetParam();
    game.PressF1();
    game.Tick(2);
    GameStateRecord& g = GameState;
    const bool paused = k.state == State::Paused || k.state == State::PausedNoGame;
    if (paused) game.Command(IDM_PAUSE);  // the mark on, as a player would have it
    g.gameOver = k.state == State::NoGame || k.state == State::PausedNoGame;
    g.menuActive = k.menuActive;
    ASSERT_EQ(g.paused, paused ? 1 : 0);
    ASSERT_EQ(Marked(), paused);

    const Snapshot before = Snapshot::Take();
    headless::KeyDown('P', k.character);
    game.Pump();
    headless::KeyUp('P');
    game.Pump();
    EXPECT_EQ(g.paused, paused ? 0 : 1) << k.what;
    EXPECT_EQ(Marked(), !paused) << k.what;
    EXPECT_STREQ(Name(Observed(before, Snapshot::Take())), Name(Action::None)) << k.what;
    // Neither P nor its release (the game now paused, or no game) touches menuActive.
    EXPECT_EQ(g.menuActive, k.menuActive) << k.what;

    // Pressed again: back as it was.
    headless::KeyDown('P', k.character);
    game.Pump();
    headless::KeyUp('P');
    game.Pump();
    EXPECT_EQ(g.paused, paused ? 1 : 0) << k.what;
    EXPECT_EQ(Marked(), paused) << k.what;
}

INSTANTIATE_TEST_SUITE_P(States, PauseKey, ::testing::ValuesIn(PAUSE_CASES), [](const auto& info) { return RowTestName(info.param.what); });

TEST(PauseKeyHeld, AHeldPPausesOnceAndTheGameStandsStill)
{
    GameHarness game(CalendarStartWithFirstColumn(1));
    game.PressF1();
    game.Tick(2);
    const RECT before = GameState.fallingRect;
    headless::KeyDown('P', 'p');
    game.RunFor(1500);  // the press and about twenty repeats
    headless::KeyUp('P');
    game.Pump();
    EXPECT_EQ(GameState.paused, 1);
    EXPECT_EQ(GameState.fallingRect.top, before.top);
}

}  // namespace
