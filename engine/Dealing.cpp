// The random generator, the card and column draws with their fixed tables, and
// the deals of three cards. A seed fixes every deal and column of a game.
#include "engine/Dealing.h"

namespace {

// The generator's state is private to the dealing: nothing else may draw from
// it, so that the sequence of draws stays four per spawn.
std::uint32_t randomState = 1;

// The card of each bucket of RandomCard, in bucket order.
// Kept as written: four buckets a row.
// clang-format off
constexpr CardNumber BUCKET_CARDS[52] = {
    0,  15, 29, 43,  // buckets 0-3: for i = 0..8, spade i, club i + 2, diamond i + 3, heart i + 4
    1,  16, 30, 44,
    2,  17, 31, 45,
    3,  18, 32, 46,
    4,  19, 33, 47,
    5,  20, 34, 48,
    6,  21, 35, 49,
    7,  22, 36, 50,
    8,  23, 37, 51,
    9,  39, 12, 27,  // buckets 36-51: the sixteen cards the rule leaves over
    38, 11, 26, 24,
    41, 10, 40, 25,
    14, 13, 42, 28,
};
// clang-format on

constexpr int BUCKET_WIDTH = 630;

// A correction past the King of hearts wraps round to the Ace of spades, so
// that a deal only ever holds cards.
CardNumber NextCardNumber(CardNumber card)
{
    return static_cast<CardNumber>((card + 1) % 52);
}

}  // namespace

void SeedRandom(std::uint16_t seed)
{
    randomState = seed;
}

std::uint32_t RandomGeneratorState()
{
    return randomState;
}

void RestoreRandomGeneratorState(std::uint32_t state)
{
    randomState = state;
}

int NextRandom()
{
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}

CardNumber RandomCard()
{
    return CardOfDraw(NextRandom());
}

CardNumber CardOfDraw(int r)
{
    // Buckets 0..50 end at 630 (k + 1); bucket 51 takes the rest up to 32767.
    for (int k = 0; k < 51; ++k) {
        if (r <= BUCKET_WIDTH * (k + 1)) return BUCKET_CARDS[k];
    }
    return BUCKET_CARDS[51];
}

short RandomColumn()
{
    return ColumnOfDraw(NextRandom());
}

short ColumnOfDraw(int r)
{
    if (r <= 8191) return 0;
    if (r <= 17382) return 1;
    if (r <= 25573) return 2;
    return 3;
}

void DealNextThree()
{
    // Drawn one after the other: the order of the draws is part of the game.
    const CardNumber first = RandomCard();
    const CardNumber second = RandomCard();
    const CardNumber third = RandomCard();
    DealDrawn(first, second, third);
}

void DealDrawn(CardNumber first, CardNumber second, CardNumber third)
{
    CardNumber* next = GameState.nextCards;
    next[0] = first;
    next[1] = second;
    next[2] = third;
    // At most one correction, and nothing is tested again after it.
    if (next[1] == next[0])
        next[1] = NextCardNumber(next[1]);
    else if (next[1] == next[2])
        next[2] = NextCardNumber(next[2]);
    else if (next[2] == next[0])
        next[0] = NextCardNumber(next[0]);
}

void PromoteNextThree()
{
    for (int i = 0; i < DEAL_SIZE; ++i) GameState.currentCards[i] = GameState.nextCards[i];
}
