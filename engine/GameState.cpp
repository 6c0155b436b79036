// The one game state, its reset to "no game running", and the spawn place of a column.
#include "engine/GameState.h"

#include "engine/Dealing.h"
#include "platform/Clock.h"
#include "screen/Layout.h"
#include "shell/MainWindow.h"

GameStateRecord GameState;

void ResetGame(HWND window)
{
    GameStateRecord& g = GameState;
    ComputeLayout(window);

    // A deal asked for (by its code, the day's, a replay's) instead of the clock's.
    g.dealChosen = g.dealRequested;
    g.dealSeed = g.dealRequested ? g.requestedSeed : static_cast<std::uint16_t>(GetCalendarSeconds() & 0xFFFF);
    g.dealRequested = 0;
    SeedRandom(g.dealSeed);
    NextRandom();
    NextRandom();
    DealNextThree();

    g.gameOver = 1;
    g.needNewCard = 1;
    g.fallStep = 3;
    g.fanOffset = 16;
    g.boardLeft = ScreenLayout.boardRect.left;
    g.boardRight = ScreenLayout.boardRect.right;
    g.paused = 0;
    for (Column& column : g.columns) {
        for (int i = 0; i < COLUMN_SLOTS; ++i) {
            column.cards[i] = NO_CARD;
            column.cardRects[i] = RECT{0, 0, 0, 0};
        }
        column.count = 0;
        column.stackTop = FLOOR_Y;
        column.landingY = FLOOR_Y;
    }
    g.score = 0;
    g.cycleIndex = 0;
    g.lastSecond = GetCalendarSeconds();
    g.startTime = g.lastSecond;
    g.pauseOffset = 0;
    g.handsThisLevel = 0;
    g.liveTicks = 0;
    for (std::int32_t& n : g.handsByKind) n = 0;
    g.resetDone = 1;
    // The full repaint that follows every reset leaves these boxes empty and
    // the board clear.
    g.lostCardShown = 0;
    g.statusShown = 0;
    g.messageText = nullptr;
}

HBITMAP CardImageOf(CardNumber card)
{
    if (card < 0 || card >= CARD_COUNT) return nullptr;
    // A four-colour picture that did not load leaves the red and black one.
    if (GameState.fourColourOn == 1 && CardImages.fourColourCards[card] != nullptr) return CardImages.fourColourCards[card];
    return CardImages.cards[card];
}

void PlaceAtSpawn(short column, RECT* rect)
{
    if (column < 0 || column >= COLUMN_COUNT) return;
    *rect = ScreenLayout.spawnRect[column];
}
