// The elapsed time of a running game, counted once per calendar second, and
// the status display of score, level and time that it refreshes.
#include "engine/GameClock.h"

#include "engine/GameState.h"
#include "platform/Clock.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "screen/Colours.h"
#include "screen/Layout.h"
#include "screen/Primitives.h"

// pauseOffset holds the seconds during which the clock stood still since the
// reset, so that the elapsed time is the time the game has run and goes on
// from where it stood after a pause or a menu.
short UpdateClock()
{
    GameStateRecord& g = GameState;
    const std::int64_t now = GetCalendarSeconds();
    if (g.gameOver == 1 || g.paused == 1 || g.menuActive == 1) {
        if (now > g.lastSecond) {
            g.pauseOffset += now - g.lastSecond;
            g.lastSecond = now;
        }
        return 0;
    }
    if (!(now > g.lastSecond)) return 0;
    g.elapsedSeconds = now - g.startTime - g.pauseOffset;
    g.lastSecond = now;
    return 1;
}

void DecimalText(LONG value, char (&text)[DECIMAL_TEXT_SIZE])
{
    // Digits are taken from the unsigned magnitude so that the most negative
    // value has one too.
    std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    char digits[DECIMAL_TEXT_SIZE];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int length = 0;
    if (value < 0) text[length++] = '-';
    while (count > 0) text[length++] = digits[--count];
    text[length] = '\0';
}

void DrawStatus(HWND window)
{
    GameStateRecord& g = GameState;
    // The values shown are kept: the score changes between two refreshes, and
    // a paint must draw what the boxes show, not what they will show.
    g.shownScore = g.score;
    g.shownLevel = g.level;
    g.shownSeconds = g.elapsedSeconds;
    g.statusShown = 1;
    HDC dc = GetDC(window);
    RedrawStatus(dc);
    ReleaseDC(window, dc);
}

void RedrawStatus(HDC dc)
{
    const GameStateRecord& g = GameState;
    if (g.statusShown != 1) return;
    const ScreenLayoutRecord& layout = ScreenLayout;
    char text[DECIMAL_TEXT_SIZE];
    DecimalText(g.shownScore, text);
    DrawTextBox(dc, text, &layout.scoreField, BLUE, GREY, DT_CENTER);
    DecimalText(g.shownLevel, text);
    DrawTextBox(dc, text, &layout.levelField, BLUE, GREY, DT_CENTER);
    DecimalText(static_cast<LONG>(g.shownSeconds / 60), text);
    DrawTextBox(dc, text, &layout.minutesField, BLUE, GREY, DT_RIGHT);
    DrawTextBox(dc, ":", &layout.colonField, BLUE, GREY, DT_RIGHT);
    // The seconds in two digits, as a clock reads: 4:03, not 4:3.
    const LONG seconds = static_cast<LONG>(g.shownSeconds % 60);
    if (seconds >= 0) {
        text[0] = static_cast<char>('0' + seconds / 10);
        text[1] = static_cast<char>('0' + seconds % 10);
        text[2] = '\0';
    } else {
        DecimalText(seconds, text);  // a clock set back past the start
    }
    DrawTextBox(dc, text, &layout.secondsField, BLUE, GREY, 0);
}
