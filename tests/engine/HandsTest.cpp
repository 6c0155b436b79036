// The hand found after a landing among the top fives of the four columns:
// which hands count, the guards, the column order, one hand per landing.
#include "engine/Hands.h"
#include "platform/Text.h"

#include "EngineTest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Cards = std::vector<CardNumber>;

// One row of the table: the columns before a landing, and what EvaluateColumns must return and
// leave behind. Since cards are listed oldest first, the last five of a list are the ones that can
// form a hand.
struct HandCase {
    const char* what;
    Cards columns[COLUMN_COUNT];  // oldest card first
    // Need not be the column that holds the hand: several rows put the hand elsewhere to test how
    // the landing column's height matters.
    short fallingColumn;
    // 0 means that no hand may be found; the value also selects the message the test expects.
    short points;
    short countsAfter[COLUMN_COUNT];
};

// Card numbers: suit group * 13 + rank (0 Ace .. 12 King).
constexpr CardNumber S = 0, C = 13, D = 26, H = 39;

// A straight flush is taken from any column, but a straight or a full house only once the landing
// column holds five cards. So five cards in column 0 forming a straight stay while column 3, where
// the card landed, has three, and the same kind of straight scores 35 when column 3 has five. Rows
// with 0 points keep all their counts; in the others exactly one column loses five cards.
const HandCase HAND_CASES[] = {
    {"royal flush, never a straight flush", {{S + 0, S + 9, S + 10, S + 11, S + 12}, {}, {}, {}}, 0, 185, {0, 0, 0, 0}},
    {"royal flush landed in any order", {{S + 11, S + 0, S + 12, S + 9, S + 10}, {}, {}, {}}, 0, 185, {0, 0, 0, 0}},
    {"nine to king of hearts", {{}, {H + 8, H + 9, H + 10, H + 11, H + 12}, {}, {}}, 1, 110, {0, 0, 0, 0}},
    {"ace to five of diamonds", {{}, {}, {D + 4, D + 2, D + 0, D + 3, D + 1}, {}}, 2, 110, {0, 0, 0, 0}},
    {"straight of two suits", {{C + 8, C + 9, C + 10, S + 11, S + 12}, {}, {}, {}}, 0, 35, {0, 0, 0, 0}},
    {"ace-high straight", {{C + 0, H + 9, S + 10, S + 11, D + 12}, {}, {}, {}}, 0, 35, {0, 0, 0, 0}},
    {"ace-low straight", {{S + 0, C + 1, D + 2, H + 3, S + 4}, {}, {}, {}}, 0, 35, {0, 0, 0, 0}},
    {"no wrap round", {{S + 10, C + 11, D + 12, H + 0, S + 1}, {}, {}, {}}, 0, 0, {5, 0, 0, 0}},
    {"three sevens, two kings", {{S + 6, C + 6, D + 6, S + 12, C + 12}, {}, {}, {}}, 0, 20, {0, 0, 0, 0}},
    {"two sevens, three kings", {{S + 6, C + 12, D + 6, H + 12, S + 12}, {}, {}, {}}, 0, 20, {0, 0, 0, 0}},
    {"four of a kind", {{S + 6, C + 6, D + 6, H + 6, S + 12}, {}, {}, {}}, 0, 0, {5, 0, 0, 0}},
    {"five sevens", {{S + 6, C + 6, D + 6, H + 6, S + 6}, {}, {}, {}}, 0, 0, {5, 0, 0, 0}},
    {"five copies of one card", {{D + 3, D + 3, D + 3, D + 3, D + 3}, {}, {}, {}}, 0, 0, {5, 0, 0, 0}},
    {"flush out of sequence", {{C + 0, C + 2, C + 4, C + 6, C + 8}, {}, {}, {}}, 0, 0, {5, 0, 0, 0}},
    {"four cards make no straight", {{S + 1, C + 2, D + 3, H + 4}, {}, {}, {}}, 0, 0, {4, 0, 0, 0}},
    {"only the top five count", {{S + 0, S + 9, S + 10, S + 11, S + 12, H + 5}, {}, {}, {}}, 0, 0, {6, 0, 0, 0}},
    {"the top five of a taller column", {{H + 5, D + 7, S + 0, S + 9, S + 10, S + 11, S + 12}, {}, {}, {}}, 0, 185, {2, 0, 0, 0}},
    {"a hand laid bare by a removal waits for the next landing",
     {{S + 0, S + 9, S + 10, S + 11, S + 12, S + 6, C + 6, D + 6, S + 12, C + 12}, {}, {}, {}},
     0,
     20,
     {5, 0, 0, 0}},
    {"the leftmost hand is taken first",
     {{}, {S + 6, C + 6, D + 6, S + 12, C + 12}, {S + 1, C + 2, D + 3, H + 4, S + 5}, {}},
     2,
     20,
     {0, 0, 5, 0}},
    {"a straight elsewhere waits while the landing column is short",
     {{S + 1, C + 2, D + 3, H + 4, S + 5}, {}, {}, {H + 1, H + 7, C + 9}},
     3,
     0,
     {5, 0, 0, 3}},
    {"a full house elsewhere waits while the landing column is short",
     {{S + 6, C + 6, D + 6, S + 12, C + 12}, {D + 1}, {}, {}},
     1,
     0,
     {5, 1, 0, 0}},
    {"a straight flush elsewhere is taken whatever the landing column",
     {{C + 1, C + 2, C + 3, C + 4, C + 5}, {}, {}, {H + 1, H + 7, C + 9}},
     3,
     110,
     {0, 0, 0, 3}},
    {"a straight elsewhere is taken once the landing column holds five",
     {{}, {S + 1, C + 2, D + 3, H + 4, S + 5}, {}, {S + 3, S + 3, S + 3, H + 4, D + 7}},
     3,
     35,
     {0, 0, 0, 5}},
};

// GoogleTest finds this overload through the namespace of HandCase and prints the row's
// description in failures instead of its raw bytes.
void PrintTo(const HandCase& c, std::ostream* os)
{
    *os << c.what;
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so "no wrap round"
// becomes no_wrap_round. Names must also be unique within the suite, so two descriptions may not
// differ in punctuation alone.
std::string CaseName(const ::testing::TestParamInfo<HandCase>& info)
{
    std::string name = info.param.what;
    // The cast to unsigned char matters because isalnum is undefined for negative char values
    // other than EOF.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

class Hands : public EngineTest, public ::testing::WithParamInterface<HandCase> {};

}  // namespace

TEST_P(Hands, FoundRemovedAndScored)
{
    const HandCase& c = GetParam();
    // Empty lists are passed on too, so all four columns are set up from the row.
    for (int column = 0; column < COLUMN_COUNT; ++column) StackColumn(column, c.columns[column]);
    // Set by hand because no card really falls here, while the evaluation depends on where the
    // last one landed.
    GameState.fallingColumn = c.fallingColumn;
    GameState.handsThisLevel = 0;
    // Taken before the evaluation, so that a row without a hand can prove the message field was
    // left untouched.
    const std::vector<std::uint32_t> messageBefore = FieldPixels(ScreenLayout.messageField);

    EXPECT_EQ(EvaluateColumns(window), c.points);
    for (int column = 0; column < COLUMN_COUNT; ++column)
        EXPECT_EQ(GameState.columns[column].count, c.countsAfter[column]) << "column " << column;
    // One hand at most per landing, even where a second one is on the board, as in the row whose
    // removal uncovers a royal flush.
    EXPECT_EQ(GameState.handsThisLevel, c.points > 0 ? 1 : 0);

    const COLORREF yellow = RGB(255, 255, 0), blue = RGB(0, 0, 255);
    // The points identify the hand, since no two kinds share a value: both flushes are announced
    // in yellow, the straight and the full house in blue.
    switch (c.points) {
    case 185:
        ExpectField(ScreenLayout.messageField, "Royal Flush", yellow, DT_CENTER);
        break;
    case 110:
        ExpectField(ScreenLayout.messageField, "Straight Flush", yellow, DT_CENTER);
        break;
    case 35:
        ExpectField(ScreenLayout.messageField, "Straight", blue, DT_CENTER);
        break;
    case 20:
        ExpectField(ScreenLayout.messageField, "Full House", blue, DT_CENTER);
        break;
    default:
        EXPECT_TRUE(FieldPixels(ScreenLayout.messageField) == messageBefore) << "no hand, no message";
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, Hands, ::testing::ValuesIn(HAND_CASES), CaseName);

// The count passed is that of the slots after slot 0: with 5, slots 1 to 5 are sorted and the 99
// in slot 0 stays in front although it is the largest. The pair of sevens and the negative value
// check that duplicates are kept and that signs are respected.
TEST(HandSlots, SortAscendingLeavesSlotZeroAlone)
{
    short slots[6] = {99, 40, -10, 7, 7, 0};
    SortAscending(slots, 5);
    const short sorted[6] = {99, -10, 0, 7, 7, 40};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(slots[k], sorted[k]) << "slot " << k;
}
