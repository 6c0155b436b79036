// The pause as the player sees it: the mark in the message box and what comes
// back after it, the pause when the window loses the focus or the game pad
// goes, and the level a new game starts at.
#include "engine/GameState.h"
#include "engine/Message.h"
#include "platform/Gamepad.h"
#include "resources/ResourceIds.h"
#include "screen/Colours.h"
#include "shell/Commands.h"
#include "tests/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class Pause : public EngineTest {
protected:
    bool Marked(UINT id) const { return (GetMenuState(GetMenu(window), id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    void Notice(InputEvent::Kind kind)
    {
        InputEvent event;
        event.kind = kind;
        headless::Inject(event);
        harness->Pump();
    }
};

TEST_F(Pause, TheMarkShowsWhilePausedAndWhatWasThereComesBack)
{
    const RECT& field = ScreenLayout.messageField;
    for (const char* before : {static_cast<const char*>(nullptr), "Full House"}) {
        ResetGame(window);
        GameState.gameOver = 0;
        HDC dc = GetDC(window);
        if (before != nullptr)
            DrawMessage(dc, before, RED);
        else
            DrawTextBox(dc, "", &field, RED, GREY, DT_CENTER);  // the empty box a repaint leaves
        ReleaseDC(window, dc);

        harness->Command(IDM_PAUSE);
        ExpectField(field, PAUSE_TEXT, BLUE, DT_CENTER);
        // A paint of the whole window while paused keeps the mark.
        InvalidateRect(window, nullptr, TRUE);
        harness->Pump();
        ExpectField(field, PAUSE_TEXT, BLUE, DT_CENTER);

        headless::PressKey('P', 'p');
        harness->Pump();
        ExpectField(field, before != nullptr ? before : "", RED, DT_CENTER);
    }
}

TEST_F(Pause, ARunningGamePausesWhenThePlayerIsAwayAndOnlyThePlayerGoesOn)
{
    struct Case {
        const char* what;
        InputEvent::Kind event;
        bool optionOn;
        bool gameRuns;
        bool pausedAfter;
    };
    const Case cases[] = {
        {"focus lost in a game", InputEvent::FocusLost, true, true, true},
        {"focus lost with the option off", InputEvent::FocusLost, false, true, false},
        {"focus lost with no game", InputEvent::FocusLost, true, false, false},
        {"pad pulled out in a game", InputEvent::PadDisconnected, true, true, true},
        {"pad pulled out with the option off", InputEvent::PadDisconnected, false, true, true},
        {"pad pulled out with no game", InputEvent::PadDisconnected, true, false, false},
        {"focus back", InputEvent::FocusGained, true, true, false},
        {"pad plugged in", InputEvent::PadConnected, true, true, false},
    };
    for (const Case& c : cases) {
        ResetGame(window);
        GameState.gameOver = c.gameRuns ? 0 : 1;
        if ((GameState.pauseWhenInactive == 1) != c.optionOn) harness->Command(IDM_PAUSE_INACTIVE);
        ASSERT_EQ(Marked(IDM_PAUSE_INACTIVE), c.optionOn);
        Notice(c.event);
        EXPECT_EQ(GameState.paused, c.pausedAfter ? 1 : 0) << c.what;
        EXPECT_EQ(Marked(IDM_PAUSE), c.pausedAfter) << c.what;
        if (!c.pausedAfter) continue;
        // Paused stays paused: the focus coming back, and a second loss, change nothing.
        Notice(InputEvent::FocusGained);
        Notice(InputEvent::FocusLost);
        EXPECT_EQ(GameState.paused, 1) << c.what;
        harness->Command(IDM_PAUSE);
        EXPECT_EQ(GameState.paused, 0) << c.what;
    }
}

TEST_F(Pause, APadsStartPausesAndGoesOnAsPDoes)
{
    InputEvent start;
    start.padControl = static_cast<int>(PadControl::Start);
    for (short expected : {1, 0}) {
        start.kind = InputEvent::PadDown;
        headless::Inject(start);
        start.kind = InputEvent::PadUp;
        headless::Inject(start);
        harness->Pump();
        EXPECT_EQ(GameState.paused, expected);
    }
}

TEST_F(Pause, ANewGameStartsAtTheMarkedLevelWhateverTheLastOneReached)
{
    harness->Command(IDM_ABORT);
    harness->Command(LevelCommandId(3));
    harness->Command(IDM_START);
    // The game rises to level 6, as CheckLevelUp leaves it, and ends.
    GameState.level = 6;
    SetTickRate(window, LevelSpeed[5].interval);
    harness->Command(IDM_ABORT);
    harness->Command(IDM_START);
    EXPECT_EQ(GameState.level, 3);
    EXPECT_EQ(CurrentTickInterval(), LevelSpeed[2].interval);
    EXPECT_EQ(GameState.fallStep, 3);
}

}  // namespace
