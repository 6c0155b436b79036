// The search for the one hand of a landing among the top fives of the four columns.
#include "engine/Hands.h"

#include "engine/GameState.h"
#include "engine/Message.h"
#include "engine/Scoring.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "screen/Colours.h"
#include "screen/Layout.h"
#include "screen/Primitives.h"

namespace {

struct HandKind {
    int (*test)(int column);
    short points;
    LPCSTR name;
    COLORREF color;
};

// In the order they are tried: the first that holds decides.
const HandKind HAND_KINDS[] = {
    {IsRoyalFlush, 185, "Royal Flush", YELLOW},
    {IsStraightFlush, 110, "Straight Flush", YELLOW},
    {IsStraight, 35, "Straight", BLUE},
    {IsFullHouse, 20, "Full House", BLUE},
};

}  // namespace

short EvaluateColumns(HWND window)
{
    HDC dc = GetDC(window);
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        LoadTopFive(column);
        for (int kind = 0; kind < 4; ++kind) {
            const HandKind& hand = HAND_KINDS[kind];
            if (hand.test(column) != 1) continue;
            GameState.handsByKind[kind] += 1;
            // One hand per landing: the columns after this one wait for the next.
            RemoveHand(window, column);
            DrawMessage(dc, hand.name, hand.color);
            ReleaseDC(window, dc);
            return hand.points;
        }
    }
    ReleaseDC(window, dc);
    return 0;
}
