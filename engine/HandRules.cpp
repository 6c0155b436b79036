// The rules of the four hands, tried on the top five cards of a column, and
// the slots those rules share.
#include "engine/Hands.h"

short handSlots[HAND_SLOT_COUNT];

namespace {

// A column holding fewer than five cards has no hand (count 5 passes).
bool TooFewCards(int column)
{
    return GameState.columns[column].count - 1 < 4;
}

bool SameSuit()
{
    const int suit = SuitOf(handSlots[1]);
    for (int k = 2; k <= 5; ++k) {
        if (SuitOf(handSlots[k]) != suit) return false;
    }
    return true;
}

// Five ranks in ascending order form a sequence: Ace low, or Ace high only as
// Ten, Jack, Queen, King, Ace; nothing wraps round.
bool RanksInSequence(int r1, int r2, int r3, int r4, int r5)
{
    if (r1 == 0 && r5 == 12) return r3 - r2 == 1 && r4 - r3 == 1 && r5 - r4 == 1;
    return r2 - r1 == 1 && r3 - r2 == 1 && r4 - r3 == 1 && r5 - r4 == 1;
}

int RankOfSlot(int k)
{
    return handSlots[k] % 13;
}

}  // namespace

void LoadTopFive(int column)
{
    const Column& c = GameState.columns[column];
    if (c.count < 5) {
        for (int k = 1; k <= 5; ++k) handSlots[k] = 0;
        return;
    }
    for (int k = 1; k <= 5; ++k) handSlots[k] = c.cards[c.count - k];
    SortAscending(handSlots, 5);
}

void SortAscending(short* a, int n)
{
    // Each pass carries the smallest remaining value down to position i.
    for (int i = 1; i <= n - 1; ++i) {
        for (int j = 1; j <= n - i; ++j) {
            if (a[n - j + 1] < a[n - j]) {
                const short t = a[n - j];
                a[n - j] = a[n - j + 1];
                a[n - j + 1] = t;
            }
        }
    }
}

int SuitOf(CardNumber card)
{
    return card / 13 + 1;
}

int IsRoyalFlush(int column)
{
    if (TooFewCards(column) || !SameSuit()) return 0;
    // Within one suit card order is rank order.
    const bool royal = RankOfSlot(1) == 0 && RankOfSlot(2) == 9 && RankOfSlot(3) == 10 && RankOfSlot(4) == 11 && RankOfSlot(5) == 12;
    return royal ? 1 : 0;
}

int IsStraightFlush(int column)
{
    if (TooFewCards(column) || !SameSuit()) return 0;
    return RanksInSequence(RankOfSlot(1), RankOfSlot(2), RankOfSlot(3), RankOfSlot(4), RankOfSlot(5)) ? 1 : 0;
}

int IsStraight(int)
{
    // Guarded on the column that has just received the card, whichever column
    // is being examined.
    if (TooFewCards(GameState.fallingColumn)) return 0;
    // From here the slots hold ranks, sorted, until the next LoadTopFive;
    // IsFullHouse relies on that.
    for (int k = 1; k <= 5; ++k) handSlots[k] = static_cast<short>(handSlots[k] % 13);
    SortAscending(handSlots, 5);
    return RanksInSequence(handSlots[1], handSlots[2], handSlots[3], handSlots[4], handSlots[5]) ? 1 : 0;
}

int IsFullHouse(int)
{
    if (TooFewCards(GameState.fallingColumn)) return 0;
    const int r1 = RankOfSlot(1), r2 = RankOfSlot(2), r3 = RankOfSlot(3), r4 = RankOfSlot(4), r5 = RankOfSlot(5);
    const bool pairs = r4 == r5 && r1 == r2;
    return pairs && ((r3 == r4 && r2 != r3) || (r3 != r4 && r2 == r3)) ? 1 : 0;
}
