// The player's moves of the falling card: one column left or right, and the
// cycle among the three cards of its deal.
#include "engine/Dealing.h"
#include "engine/Falling.h"
#include "engine/GameState.h"
#include "platform/Gdi.h"
#include "platform/Rect.h"
#include "screen/Primitives.h"
#include "speech/Speech.h"

namespace {

// Between a reset or a landing and the next spawn there is no falling card:
// fallingRect and fallingCard still describe the last one (or nothing at all),
// so there is nothing to steer.
bool CardFalls()
{
    return GameState.resetDone == 1 && GameState.needNewCard == 0;
}

// A card may change column only while, one step further down, it would still be
// wholly above its own stack and the neighbour's. Unsigned 16-bit comparisons.
bool RoomBeside(int column, int neighbour, short below)
{
    const auto s = static_cast<std::uint16_t>(below);
    return static_cast<std::uint16_t>(GameState.columns[neighbour].stackTop) >= s &&
           static_cast<std::uint16_t>(GameState.columns[column].stackTop) >= s;
}

void ShiftCard(HWND window, int direction)
{
    GameStateRecord& g = GameState;
    const short below = static_cast<short>(g.fallingRect.bottom + g.fallStep);
    const RECT erase{g.fallingRect.left, g.fallingRect.top, g.fallingRect.right, below};
    OffsetRect(&g.fallingRect, 50 * direction, 0);
    HDC dc = GetDC(window);
    FillWhite(dc, &erase);
    g.fallingColumn = static_cast<short>(g.fallingColumn + direction);
    ReleaseDC(window, dc);
    BlitCard(window, CardImageOf(g.fallingCard), &g.fallingRect);
    SayColumn();
}

}  // namespace

void MoveCardLeft(HWND window)
{
    const GameStateRecord& g = GameState;
    if (!CardFalls()) return;
    const int c = g.fallingColumn;
    const short below = static_cast<short>(g.fallingRect.bottom + g.fallStep);
    if (g.fallingRect.left == g.boardLeft || c == 0 || !RoomBeside(c, c - 1, below)) {
        SayColumn();  // the card stays: its column again, so that the player knows
        return;
    }
    ShiftCard(window, -1);
}

void MoveCardRight(HWND window)
{
    const GameStateRecord& g = GameState;
    if (!CardFalls()) return;
    const int c = g.fallingColumn;
    const short below = static_cast<short>(g.fallingRect.bottom + g.fallStep);
    if (g.fallingRect.right == g.boardRight || c == COLUMN_COUNT - 1 || !RoomBeside(c, c + 1, below)) {
        SayColumn();
        return;
    }
    ShiftCard(window, 1);
}

void CycleCard(HWND window)
{
    GameStateRecord& g = GameState;
    if (!CardFalls()) return;
    // Only while the card's bottom is at or above the top of its stack.
    if (g.columns[g.fallingColumn].stackTop < g.fallingRect.bottom) return;
    // The index names the card on show (the spawn shows card 0), so every
    // press shows the next card of the deal, the first press included.
    g.cycleIndex = static_cast<short>(g.cycleIndex + 1);
    if (g.cycleIndex == DEAL_SIZE) g.cycleIndex = 0;
    g.fallingCard = g.currentCards[g.cycleIndex];
    // Drawn over the old card at the same place; nothing is erased first.
    BlitCard(window, CardImageOf(g.fallingCard), &g.fallingRect);
    SayFallingCard();
}
