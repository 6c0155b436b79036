// The score of each landing, the removal of a hand from its column and the
// screen, and the level rise every twelve hands.
#include "engine/Scoring.h"

#include "engine/GameState.h"
#include "engine/Hands.h"
#include "engine/Message.h"
#include "platform/Clock.h"
#include "platform/Gdi.h"
#include "platform/Sound.h"
#include "platform/Text.h"
#include "screen/Colours.h"
#include "screen/Layout.h"
#include "screen/Primitives.h"
#include "shell/Commands.h"
#include "speech/Speech.h"

void ScoreLanding(HWND window)
{
    const short points = EvaluateColumns(window);
    GameState.score += points;
    if (points == 0) SayNearHand(GameState.fallingColumn);
    CheckLevelUp(window);
}

void RemoveHand(HWND window, int column)
{
    GameStateRecord& g = GameState;
    Column& c = g.columns[column];
    const int n = c.count;
    const short top = c.stackTop;
    const short left = c.cardRects[1].left;
    const short right = c.cardRects[1].right;
    const short band = static_cast<short>(5 * g.fanOffset);

    HDC dc = GetDC(window);
    // The five cards cover the band from the stack's top to where the sixth card's
    // picture begins; that is 2 pixels higher when the sixth is the column's first.
    // Five cards alone clear the whole column.
    RECT erase;
    if (n == 5)
        erase = RECT{left, static_cast<short>(top - 20), right, 378};
    else if (n == 6)
        erase = RECT{left, top, right, static_cast<short>(top + band - 2)};
    else
        erase = RECT{left, top, right, static_cast<short>(top + band)};
    InvertRect(dc, &erase);
    InvertRect(dc, &erase);
    InvertRect(dc, &erase);
    FillWhite(dc, &erase);

    // The column gets back the values it had when it last held n - 5 cards.
    const short remainingLanding = static_cast<short>(top + band - 2 - g.fanOffset + 72);
    if (n == 5) {
        c.stackTop = FLOOR_Y;
        c.landingY = FLOOR_Y;
    } else if (n == 6) {
        c.stackTop = static_cast<short>(top + band - 2);
        c.landingY = remainingLanding;
    } else {
        c.stackTop = static_cast<short>(top + band);
        c.landingY = remainingLanding;
    }
    c.count = static_cast<short>(n - 5);
    ReleaseDC(window, dc);

    if (g.soundOn) MessageBeep(static_cast<UINT>(-1));
    g.handsThisLevel = static_cast<short>(g.handsThisLevel + 1);
}

void CheckLevelUp(HWND window)
{
    GameStateRecord& g = GameState;
    if (g.handsThisLevel < LEVEL_UP_HANDS) return;
    // At the top level the count goes on without effect.
    if (g.level >= MAX_LEVEL) return;
    HDC dc = GetDC(window);
    g.score += LEVEL_BONUS;
    g.handsThisLevel = 0;
    g.level += 1;
    const LevelSpeedRow& speed = LevelSpeed[g.level - 1];
    SetTickRate(window, speed.interval);
    g.fallStep = speed.fallStep;

    const RECT& field = ScreenLayout.messageField;
    InvertRect(dc, &field);
    InvertRect(dc, &field);
    WaitSeconds(1);
    InvertRect(dc, &field);
    InvertRect(dc, &field);
    DrawMessage(dc, "Level Increased.", RED);
    ReleaseDC(window, dc);
    SayLevelRise();

    if (g.soundOn) {
        MessageBeep(static_cast<UINT>(-1));
        MessageBeep(static_cast<UINT>(-1));
    }
}

void WaitSeconds(LONG seconds)
{
    // The game holds the thread until the calendar second has moved on by
    // seconds, sleeping between looks instead of spinning. A replay verified
    // without a window has no one to hold still for.
    if (GameState.replaying == REPLAY_VERIFIED) return;
    std::int64_t start = GetCalendarSeconds();
    for (;;) {
        const std::int64_t now = GetCalendarSeconds();
        // A clock set back would otherwise hold the program until it caught up.
        if (now < start) start = now;
        if (now - start >= seconds) return;
        Sleep(15);
    }
}
