// Where a score enters the table: below every equal score, only when it beats
// the tenth row, the rows under it moving down one place.
#include "halloffame/HighScore.h"

#include "engine/GameState.h"
#include "TableHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

namespace {

struct EntryCase {
    const char* what;
    std::array<std::int32_t, HALL_OF_FAME_ROWS> scores;
    std::int32_t score;
    int row;  // where it enters; -1 for nowhere
};

class InsertHighScoreRules : public testing::TestWithParam<EntryCase> {};

TEST_P(InsertHighScoreRules, EntersAtItsPlace)
{
    const EntryCase& c = GetParam();
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row)
        SetRow(row, ("R" + std::to_string(row)).c_str(), c.scores[static_cast<std::size_t>(row)]);
    const std::string before = ImageOfHallOfFame();
    GameState.score = c.score;
    std::strcpy(playerName, "New");

    InsertHighScore();

    if (c.row < 0) {
        EXPECT_EQ(ImageOfHallOfFame(), before);
        return;
    }
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) {
        const int from = row < c.row ? row : row - 1;  // the row it held before
        if (row == c.row) {
            EXPECT_STREQ(HallOfFame[row].name, "New");
            EXPECT_EQ(HallOfFame[row].score, c.score);
        } else {
            EXPECT_EQ(HallOfFame[row].name, "R" + std::to_string(from)) << row;
            EXPECT_EQ(HallOfFame[row].score, c.scores[static_cast<std::size_t>(from)]) << row;
        }
    }
}

constexpr std::array<std::int32_t, 10> FALLING = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
constexpr std::array<std::int32_t, 10> FRESH = {};

INSTANTIATE_TEST_SUITE_P(Cases, InsertHighScoreRules,
                         testing::Values(EntryCase{"first_game_20_on_fresh_table", FRESH, 20, 0},
                                         EntryCase{"zero_on_fresh_table", FRESH, 0, -1}, EntryCase{"equal_to_row_9", FALLING, 10, -1},
                                         EntryCase{"below_row_9", FALLING, 9, -1}, EntryCase{"just_above_row_9", FALLING, 11, 9},
                                         EntryCase{"equal_to_row_3_goes_below", FALLING, 70, 4}, EntryCase{"best_of_all", FALLING, 1000, 0},
                                         EntryCase{"equal_run_goes_below_all", {50, 50, 50, 50, 50, 0, 0, 0, 0, 0}, 50, 5},
                                         EntryCase{"negative_scores_signed", {-1, -1, -1, -1, -1, -1, -1, -1, -1, INT32_MIN}, 0, 0},
                                         EntryCase{"beats_only_the_minimum", {5, 5, 5, 5, 5, 5, 5, 5, 5, INT32_MIN}, -7, 9}),
                         [](const testing::TestParamInfo<EntryCase>& info) { return info.param.what; });

// A row moves as a zero-terminated string: what its new field held after the
// copied zero stays, and a name with no zero moves as its first 15 characters.
TEST(InsertHighScore, MovesNamesAsStringsWithinTheirFields)
{
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) SetRow(row, "Guest", 100 - row);
    std::memcpy(HallOfFame[0].name, "ABCDEFGHIJKLMNOP", 16);  // from a file: no zero
    std::memcpy(HallOfFame[2].name, "Lu\0xxxxxxxxxxxx", 16);  // bytes after the zero
    GameState.score = 1000;
    std::strcpy(playerName, "Top");

    InsertHighScore();

    EXPECT_EQ(std::string(HallOfFame[0].name, 16), std::string("Top\0EFGHIJKLMNOP", 16));
    EXPECT_EQ(std::string(HallOfFame[1].name, 16), std::string("ABCDEFGHIJKLMNO\0", 16));
    EXPECT_EQ(HallOfFame[1].score, 100);
    EXPECT_EQ(std::string(HallOfFame[3].name, 16), std::string("Lu\0st\0\0\0\0\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(HallOfFame[3].score, 98);
}

TEST(InsertHighScore, EmptyNameMakesAnEmptyRow)
{
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) SetRow(row, "Guest", 0);
    GameState.score = 20;
    playerName[0] = '\0';
    InsertHighScore();
    EXPECT_STREQ(HallOfFame[0].name, "");
    EXPECT_EQ(HallOfFame[0].score, 20);
}

}  // namespace
