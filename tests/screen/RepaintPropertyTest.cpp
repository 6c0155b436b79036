// A paint of the whole window never changes what the player sees: seeded
// games, every message followed by a full paint compared pixel for pixel. The
// long run is bench/repaint (handstack_repaint_soak).
#include "tests/support/RepaintCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// Four seeded runs of 300 actions; together they must reach every kind of
// state, so that a change of the player that stops reaching one shows here.
TEST(RepaintProperty, APaintKeepsTheScreenAfterEveryMessage)
{
    std::filesystem::create_directories(REPAINT_FAILURE_DIR);
    RepaintTally tally;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        RepaintRun run;
        run.seed = seed;
        run.actions = 300;
        run.failureDir = REPAINT_FAILURE_DIR;
        ASSERT_EQ(PlayCheckingRepaints(run, tally), "") << "seed " << seed;
    }
    EXPECT_GT(tally.checks, 4000);
    for (int kind = 0; kind < 4; ++kind) EXPECT_GT(tally.hands[kind], 0) << "hand kind " << kind;
    EXPECT_GT(tally.levelRises, 0);
    EXPECT_GT(tally.gameOvers, 0);
    EXPECT_GT(tally.nameEntries, 0);
    EXPECT_GT(tally.pauses, 0);
    EXPECT_GT(tally.optionSwitches, 0);
    EXPECT_GT(tally.aborts, 0);
    EXPECT_GT(tally.games, 1);
    std::printf("%ld paints compared; %d games, %d ended full, hands %d %d %d %d, %d level rises\n",
                tally.checks,
                tally.games,
                tally.gameOvers,
                tally.hands[0],
                tally.hands[1],
                tally.hands[2],
                tally.hands[3],
                tally.levelRises);
}

}  // namespace
