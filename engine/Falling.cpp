// The falling card's life from spawn to landing: the timer's tick, the spawn,
// the game's end at a full column, the steps and the drop.
#include "engine/Falling.h"

#include "engine/Dealing.h"
#include "engine/GameClock.h"
#include "engine/GameInput.h"
#include "engine/GameState.h"
#include "engine/Message.h"
#include "engine/Scoring.h"
#include "halloffame/HighScore.h"
#include "platform/Gdi.h"
#include "platform/Sound.h"
#include "platform/Text.h"
#include "screen/Colours.h"
#include "screen/Layout.h"
#include "screen/Painting.h"
#include "screen/Primitives.h"
#include "shell/Commands.h"
#include "speech/Speech.h"

void OnTimerTick(HWND window)
{
    // Ticks during a start-up message box come before the first reset.
    if (GameState.resetDone != 1) return;
    // The ticks that move the game are counted: a replay tells its inputs by them.
    if (GameIsLive()) GameState.liveTicks += 1;
    AdvanceGame(window);
    // A replay shows the seconds its game counted, at the same ticks.
    if (GameState.replaying != 0) return;
    if (UpdateClock()) {
        DrawStatus(window);
        if (GameHooks.secondCounted != nullptr) GameHooks.secondCounted();
    }
}

void AdvanceGame(HWND window)
{
    if (GameState.resetDone != 1) return;
    SpawnCard(window);
    if (GameState.gameOver == 0 && StepCard(window) == 1) GameState.needNewCard = 1;
}

void SpawnCard(HWND window)
{
    GameStateRecord& g = GameState;
    if (g.gameOver != 0 || g.paused != 0 || g.menuActive != 0 || g.needNewCard != 1) return;
    PromoteNextThree();
    DealNextThree();
    g.fallingColumn = RandomColumn();
    g.fallingCard = g.currentCards[0];
    PlaceAtSpawn(g.fallingColumn, &g.fallingRect);
    g.cycleIndex = 0;
    if (g.previewOn == 1) DrawPreview(window);
    if (CheckGameOver(window) == 0) {
        SaySpawn();
    } else {
        // The card that found no room shows at its spawn place, over the stack,
        // until the next reset.
        BlitCard(window, CardImageOf(g.fallingCard), &g.fallingRect);
        g.lostCardShown = 1;
        // The clock stopped with the game, possibly before the last points
        // reached the score box: show the final score, level and time.
        DrawStatus(window);
        SayGameOver();
        // A replay's game was entered when it was played.
        if (g.replaying == 0) OfferHallOfFame(window);
        EnableLevelMenu(window);
        if (GameHooks.gameEnded != nullptr) GameHooks.gameEnded(window);
    }
}

int CheckGameOver(HWND window)
{
    GameStateRecord& g = GameState;
    if (g.columns[g.fallingColumn].stackTop > g.fallingRect.bottom) return 0;
    // The end is shown whatever the sound; only the beep goes with Sound.
    HDC dc = GetDC(window);
    if (g.soundOn == 1) MessageBeep(static_cast<UINT>(-1));
    DrawMessage(dc, "Game is Over !", RED);
    ReleaseDC(window, dc);
    g.gameOver = 1;
    return 1;
}

int StepCard(HWND window)
{
    GameStateRecord& g = GameState;
    if (g.paused == 1 || g.menuActive == 1) return 0;
    if (g.needNewCard == 1) {
        // A card just spawned is drawn at its spawn place; it moves from the next step on.
        BlitCard(window, CardImageOf(g.fallingCard), &g.fallingRect);
        g.needNewCard = 0;
        return 0;
    }
    g.previousRect = g.fallingRect;
    g.fallingRect.top = static_cast<short>(g.fallingRect.top + g.fallStep);
    g.fallingRect.bottom = static_cast<short>(g.fallingRect.bottom + g.fallStep);
    switch (ClassifyFall()) {
    case FALL_FREE:
        ScrollFree(window);
        return 0;
    case FALL_OVERLAPPING:
        ScrollOverStack(window);
        return 0;
    default:
        LandCard(window);
        ScoreLanding(window);
        if (GameHooks.cardLanded != nullptr) GameHooks.cardLanded(window);
        return 1;
    }
}

int ClassifyFall()
{
    const GameStateRecord& g = GameState;
    const Column& column = g.columns[g.fallingColumn];
    const short b = g.fallingRect.bottom;
    if (b >= column.landingY) return FALL_LANDED;
    if (b >= column.stackTop) return FALL_OVERLAPPING;
    return FALL_FREE;
}

void DropCard(HWND window)
{
    GameStateRecord& g = GameState;
    // The keys drop only in a running, unpaused game with no menu open; in any
    // other state the steps below would never reach the landing.
    if (g.resetDone != 1 || g.paused != 0 || g.menuActive != 0 || g.fallStep <= 0) return;
    if (g.needNewCard == 1) {
        SpawnCard(window);
        if (g.gameOver == 1) return;
    }
    while (StepCard(window) != 1) {
    }
    g.needNewCard = 1;
}
