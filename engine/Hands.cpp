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
#include "speech/Speech.h"

#include <algorithm>
#include <iterator>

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
            SayHand(hand.name, hand.points);
            return hand.points;
        }
    }
    ReleaseDC(window, dc);
    return 0;
}

LPCSTR NearHand(int column)
{
    Column& c = GameState.columns[column];
    if (c.count < 4) return nullptr;
    // Each of the 52 cards tried as the next landing; the slots and the free
    // slot above the stack get back what they held.
    short savedSlots[HAND_SLOT_COUNT];
    std::copy(std::begin(handSlots), std::end(handSlots), savedSlots);
    const CardNumber savedNext = c.cards[c.count];
    // The Straight and Full House rules look at the falling card's column.
    const short savedFalling = GameState.fallingColumn;
    GameState.fallingColumn = static_cast<short>(column);
    const HandKind* best = nullptr;
    c.count = static_cast<short>(c.count + 1);
    for (CardNumber card = 0; card < 52; ++card) {
        c.cards[c.count - 1] = card;
        LoadTopFive(column);
        for (const HandKind& hand : HAND_KINDS) {
            if (hand.test(column) != 1) continue;
            if (best == nullptr || hand.points > best->points) best = &hand;
            break;
        }
    }
    c.count = static_cast<short>(c.count - 1);
    c.cards[c.count] = savedNext;
    GameState.fallingColumn = savedFalling;
    std::copy(std::begin(savedSlots), std::end(savedSlots), handSlots);
    return best != nullptr ? best->name : nullptr;
}
