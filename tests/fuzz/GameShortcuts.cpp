// Four cards laid on the falling card's column, as landings would have laid
// them, so that the card makes a hand when it lands.
#include "tests/fuzz/GameShortcuts.h"

#include "engine/GameState.h"
#include "screen/Layout.h"

// Chooses four cards that complete a hand with the falling card, then writes them to its column
// and brings count, stackTop and landingY into line. The refusals come before the first write, so
// false leaves the state as it was.
bool StackHandUnderFallingCard(int kind)
{
    GameStateRecord& g = GameState;
    if (g.gameOver != 0 || g.needNewCard != 0 || g.fallingCard < 0 || g.fallingCard > 51) return false;
    Column& c = g.columns[g.fallingColumn];
    const int n = c.count;
    const int after = n + 4;
    const int newTop = after == 1 ? 308 : 326 - 16 * after;
    // At most 15 cards leaves room for the falling one as the sixteenth. It must also still be
    // above the new top: on two cards, above 326 - 96 = 230.
    if (after > 15 || g.fallingRect.bottom >= newTop) return false;
    const int rank = g.fallingCard % 13, suit = g.fallingCard / 13;
    int cards[4];
    if (kind % 4 == 0) {
        const int pair = (rank + 1) % 13;
        cards[0] = ((suit + 1) % 4) * 13 + rank;
        cards[1] = ((suit + 2) % 4) * 13 + rank;
        cards[2] = suit * 13 + pair;
        cards[3] = ((suit + 1) % 4) * 13 + pair;
    } else {
        const bool royal = kind % 4 == 3 && (rank == 0 || rank >= 9);
        const int ranks[5] = {0, 9, 10, 11, 12};
        // Capped so that five ranks fit: rank 10 starts at 8, and 8, 9, 11 and 12 are laid.
        const int start = rank > 8 ? 8 : rank;
        int k = 0;
        for (int i = 0; i < 5; ++i) {
            const int r = royal ? ranks[i] : start + i;
            if (r == rank) continue;
            // One card of another suit keeps a plain straight from being a flush.
            const int s = kind % 4 == 1 && k == 0 ? (suit + 1) % 4 : suit;
            cards[k++] = s * 13 + r;
        }
    }
    const short left = static_cast<short>(ScreenLayout.boardRect.left + 50 * g.fallingColumn);
    for (int i = n; i < after; ++i) {
        c.cards[i] = static_cast<CardNumber>(cards[i - n]);
        c.cardRects[i] =
            RECT{left, static_cast<short>(i == 0 ? 308 : 310 - 16 * i), static_cast<short>(left + 50), static_cast<short>(380 - 16 * i)};
    }
    c.count = static_cast<short>(after);
    c.stackTop = static_cast<short>(newTop);
    c.landingY = static_cast<short>(after == 1 ? 364 : 380 - 16 * after);
    return true;
}
