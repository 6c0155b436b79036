// The cards, the columns and the one record of every game variable.
#pragma once

#include "platform/Types.h"

#include <cstdint>

// A card 0..51: suit group n / 13 (spades, clubs, diamonds, hearts), rank n % 13
// (0 Ace .. 12 King), drawn with bitmap 201 + n.
using CardNumber = std::int16_t;

constexpr CardNumber NO_CARD = -10;
constexpr short FLOOR_Y = 380;  // the floor of every column
constexpr int COLUMN_COUNT = 4;
constexpr int COLUMN_SLOTS = 50;
constexpr int DEAL_SIZE = 3;

struct Column {
    CardNumber cards[COLUMN_SLOTS];  // landing order: cards[0] oldest and lowest
    RECT cardRects[COLUMN_SLOTS];    // the rectangle each card landed in
    short count;
    short stackTop;  // top of the newest card's image as its landing drew it
    short landingY;  // where the bottom of the next card comes to rest
};

struct GameStateRecord {
    short gameOver;
    short paused;
    short needNewCard;
    short menuActive;
    short showTitle;
    short soundOn;
    short previewOn;
    short showTopTen;
    // Options beyond the original four: the announcements for the player who
    // cannot see the board, and the four-colour deck.
    short speakOn;
    short fourColourOn;
    // Options beyond the menu's first four: a running game pauses when the
    // window loses the focus; the level a new game starts at (the level item
    // that carries the mark), which the level a game reached does not change.
    short pauseWhenInactive;
    std::int32_t startLevel;
    short chosenZoom;  // the zoom the player chose from the menu, 0 for none
    std::int32_t score;
    std::int32_t level;
    short handsThisLevel;
    short fallStep;
    short fanOffset;
    short boardLeft;
    short boardRight;
    CardNumber fallingCard;
    short fallingColumn;
    RECT fallingRect;
    RECT previousRect;
    short cycleIndex;
    CardNumber currentCards[DEAL_SIZE];
    CardNumber nextCards[DEAL_SIZE];
    Column columns[COLUMN_COUNT];
    // Calendar seconds, 64 bits wide so that the clock runs on past 2038.
    std::int64_t elapsedSeconds;
    std::int64_t lastSecond;
    std::int64_t startTime;
    std::int64_t pauseOffset;  // the seconds the clock has stood still since the reset
    // 0 until the first ResetGame: timer ticks that come before it (while a
    // start-up message box is open) find no layout and no deal and must not
    // drive the game.
    short resetDone;

    // What tells a game again (a replay): the deal of the last reset and
    // whether it was asked for, the ticks that moved the game and its hands.
    short dealRequested;  // 1: the next reset deals from requestedSeed (then clears this)
    std::uint16_t requestedSeed;
    short dealChosen;             // the last reset dealt a requested deal, not the clock's
    std::uint16_t dealSeed;       // the seed the last reset dealt from
    std::uint32_t liveTicks;      // ticks since the reset that found the game running
    std::int32_t handsByKind[4];  // Royal Flush, Straight Flush, Straight, Full House
    // REPLAY_WATCHED: the game shown is a replay, which enters nothing into the
    // Hall of Fame; REPLAY_VERIFIED: a replay run with no window, which neither
    // waits nor draws.
    short replaying;

    // What the screen shows besides the game's own values, so that a paint of
    // the whole window draws exactly what was there before it.
    short outerFrameShown;     // a full repaint has drawn the outer blue frame
    short previewFramesShown;  // the empty preview frames were drawn (the first a pixel larger)
    short lostCardShown;       // the card that found no room stands at its spawn place
    short statusShown;         // the status boxes show the three values below
    std::int32_t shownScore;
    std::int32_t shownLevel;
    std::int64_t shownSeconds;  // as elapsedSeconds
    LPCSTR messageText;         // the message box's text; null while the box is empty
    COLORREF messageColor;
};

// The game's one state: every handler of the main window reads and changes it
// directly, on the one thread, so it is a single global record.
extern GameStateRecord GameState;

constexpr short REPLAY_WATCHED = 1;
constexpr short REPLAY_VERIFIED = 2;

void ResetGame(HWND window);
// The image of a card, null for a number that is no card.
HBITMAP CardImageOf(CardNumber card);
// Copies spawnRect[column] into rect for columns 0..3; leaves it alone otherwise.
void PlaceAtSpawn(short column, RECT* rect);
