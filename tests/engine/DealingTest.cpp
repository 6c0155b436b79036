// The random generator, the card and column tables and the deals: a seed fixes a game.
#include "engine/Dealing.h"

#include <gtest/gtest.h>

#include <set>

TEST(Dealing, GeneratorFromSeedOne)
{
    SeedRandom(1);
    for (int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(NextRandom(), expected);
}

TEST(Dealing, SeedOneGivesTheFirstDealAndSpawnColumn)
{
    // As a reset seeded with 1 and the first spawn draw them.
    SeedRandom(1);
    NextRandom();
    NextRandom();
    DealNextThree();
    EXPECT_EQ(GameState.nextCards[0], 31);  // Six of diamonds
    EXPECT_EQ(GameState.nextCards[1], 26);  // Ace of diamonds
    EXPECT_EQ(GameState.nextCards[2], 36);  // Jack of diamonds
    PromoteNextThree();
    DealNextThree();
    EXPECT_EQ(RandomColumn(), 3);
    EXPECT_EQ(GameState.currentCards[0], 31);
    EXPECT_EQ(GameState.nextCards[0], 6);   // Seven of spades
    EXPECT_EQ(GameState.nextCards[1], 33);  // Eight of diamonds
    EXPECT_EQ(GameState.nextCards[2], 40);  // Two of hearts
}

TEST(Dealing, CardBucketBoundaries)
{
    const struct {
        int draw;
        CardNumber card;
    } cases[] = {{0, 0}, {630, 0}, {631, 15}, {1260, 15}, {1261, 29}, {32130, 42}, {32131, 28}, {32767, 28}};
    for (const auto& c : cases) EXPECT_EQ(CardOfDraw(c.draw), c.card) << "draw " << c.draw;
}

TEST(Dealing, EveryCardHasOneBucket)
{
    std::set<CardNumber> seen;
    for (int k = 0; k < 52; ++k) {
        const CardNumber card = CardOfDraw(k == 51 ? 32767 : 630 * (k + 1));
        EXPECT_EQ(CardOfDraw(k == 0 ? 0 : 630 * k + 1), card) << "bucket " << k;
        seen.insert(card);
        if (k < 36) {
            // Buckets 4i..4i+3: the spade of rank i, club i + 2, diamond i + 3, heart i + 4.
            const int i = k / 4;
            const int suit = k % 4;
            EXPECT_EQ(card, 13 * suit + i + (suit == 0 ? 0 : suit + 1)) << "bucket " << k;
        }
    }
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 51);
}

TEST(Dealing, ColumnBoundaries)
{
    const struct {
        int draw;
        short column;
    } cases[] = {{0, 0}, {8191, 0}, {8192, 1}, {17382, 1}, {17383, 2}, {25573, 2}, {25574, 3}, {32767, 3}};
    for (const auto& c : cases) EXPECT_EQ(ColumnOfDraw(c.draw), c.column) << "draw " << c.draw;
}

TEST(Dealing, AtMostOneCorrectionOfAPair)
{
    const struct {
        CardNumber drawn[3];
        CardNumber dealt[3];
    } cases[] = {
        {{10, 10, 20}, {10, 11, 20}},
        {{10, 20, 20}, {10, 20, 21}},
        {{10, 20, 10}, {11, 20, 10}},
        {{10, 10, 10}, {10, 11, 10}},
        {{10, 10, 11}, {10, 11, 11}},
        {{12, 12, 5}, {12, 13, 5}},  // a King becomes the Ace of the next suit
        {{51, 51, 5}, {51, 0, 5}},   // past the King of hearts: the Ace of spades
        {{3, 51, 51}, {3, 51, 0}},
        {{51, 7, 51}, {0, 7, 51}},
        {{1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        DealDrawn(c.drawn[0], c.drawn[1], c.drawn[2]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(GameState.nextCards[i], c.dealt[i]) << "drawn " << c.drawn[0] << "," << c.drawn[1] << "," << c.drawn[2];
    }
}
