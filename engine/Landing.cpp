// What one step of the falling card draws: the scroll of its picture down the
// free column, its slide behind the stack, and its landing on the stack.
#include "engine/Falling.h"

#include "engine/GameState.h"
#include "platform/Gdi.h"
#include "screen/Primitives.h"

namespace {

constexpr short CARD_HEIGHT = 70;  // a card image's height

// Moves the part of the card's last picture inside scroll down by dy, writing
// only inside clip, and whitens the strip the move uncovers at the card's top.
void ScrollCard(HWND window, short dy, const RECT& scroll, const RECT& clip)
{
    const RECT& previous = GameState.previousRect;
    HDC dc = GetDC(window);
    RECT uncovered{};
    ScrollDC(dc, 0, dy, &scroll, &clip, nullptr, &uncovered);
    const RECT strip{previous.left, previous.top, previous.right, static_cast<short>(previous.top + dy)};
    FillWhite(dc, &strip);
    ReleaseDC(window, dc);
}

// The part of the card's last picture that lies above the top of its stack.
RECT AboveStack()
{
    const RECT& previous = GameState.previousRect;
    return RECT{previous.left, previous.top, previous.right, GameState.columns[GameState.fallingColumn].stackTop};
}

// The first card of a column is copied to its rest over the last step's
// picture, which lay up to a step above it or a row below it (the floor's row,
// white board like the rows above): what of that picture the card does not
// cover is made white again.
void ClearLastStep(HWND window, const RECT& rest)
{
    const RECT& previous = GameState.previousRect;
    const short imageBottom = static_cast<short>(rest.top + CARD_HEIGHT);
    HDC dc = GetDC(window);
    if (previous.top < rest.top) {
        const RECT above{rest.left, previous.top, rest.right, rest.top};
        FillWhite(dc, &above);
    }
    if (previous.bottom > imageBottom) {
        const RECT below{rest.left, imageBottom, rest.right, previous.bottom};
        FillWhite(dc, &below);
    }
    ReleaseDC(window, dc);
}

}  // namespace

void ScrollFree(HWND window)
{
    const GameStateRecord& g = GameState;
    const RECT clip{g.previousRect.left, g.previousRect.top, g.previousRect.right, g.fallingRect.bottom};
    ScrollCard(window, g.fallStep, g.previousRect, clip);
}

void ScrollOverStack(HWND window)
{
    // What lies from the stack's top down stays: the card slides behind it.
    const RECT above = AboveStack();
    ScrollCard(window, GameState.fallStep, above, above);
}

void LandCard(HWND window)
{
    GameStateRecord& g = GameState;
    Column& column = g.columns[g.fallingColumn];
    const int n = column.count;
    if (column.landingY == FLOOR_Y) {
        // The first card of a column is drawn whole, resting on the floor.
        const RECT rest{g.fallingRect.left, 308, g.fallingRect.right, FLOOR_Y};
        BlitCard(window, CardImageOf(g.fallingCard), &rest);
        ClearLastStep(window, rest);
        column.cards[n] = g.fallingCard;
        column.cardRects[n] = rest;
        column.count = static_cast<short>(n + 1);
        column.stackTop = rest.top;
        column.landingY = static_cast<short>(FLOOR_Y - g.fanOffset);
        return;
    }
    // Whatever the last step overshot, the picture comes to rest with its bottom
    // on landingY, behind the stack; nothing is copied to the screen.
    const short landing = column.landingY;
    if (landing > g.previousRect.bottom) {
        const RECT above = AboveStack();
        ScrollCard(window, static_cast<short>(landing - g.previousRect.bottom), above, above);
    }
    // The rectangle is where the picture rests, so that a paint draws the card
    // where the landing left it.
    const RECT rest{g.previousRect.left, static_cast<short>(landing - CARD_HEIGHT), g.previousRect.right, landing};
    column.cardRects[n] = rest;
    column.cards[n] = g.fallingCard;
    column.count = static_cast<short>(n + 1);
    column.stackTop = rest.top;
    column.landingY = static_cast<short>(rest.bottom - g.fanOffset);
}
