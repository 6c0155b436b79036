// Every game played in the headless backend is recorded; its replay, read
// back from its bytes, verifies to the game's own score; a replay whose input
// or claim was changed does not; a verification leaves a running game alone.
#include "engine/Dealing.h"
#include "engine/GameState.h"
#include "replay/Recording.h"
#include "replay/Verify.h"
#include "resources/ResourceIds.h"
#include "screen/Layout.h"
#include "shell/Commands.h"
#include "tests/replay/ReplayPlay.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

struct GameCase {
    const char* what;
    int startLevel;
    std::int64_t calendar;  // the deal: ResetGame seeds with its low 16 bits
    std::uint32_t player;   // the random player's seed
};

const GameCase GAMES[] = {
    {"level 1", 1, 5018, 1},
    {"level 4", 4, 71234, 2},
    {"level 7", 7, 990001, 3},
    {"level 10", 10, 123456, 4},
    {"level 2 another player", 2, 5018, 99},
};

class RecordedGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(RecordedGame, VerifiesToItsOwnScoreFromItsBytes)
{
    const GameCase& c = GetParam();
    GameHarness game;
    PlayedGame played;
    ASSERT_TRUE(PlayRecordedGame(game, c.startLevel, c.calendar, c.player, played));
    const Replay& replay = played.replay;
    EXPECT_EQ(replay.seed, static_cast<std::uint16_t>(c.calendar & 0xFFFF));
    EXPECT_FALSE(replay.dealChosen);
    EXPECT_EQ(replay.startLevel, c.startLevel);
    EXPECT_EQ(replay.startInterval, LevelSpeed[c.startLevel - 1].interval);
    EXPECT_EQ(replay.score, played.score);
    EXPECT_EQ(ReplayHandCount(replay), played.hands);
    // A fresh table takes any score above 0, with the name typed.
    EXPECT_EQ(replay.name, played.score > 0 ? "Tester" : "Guest");
    EXPECT_GT(replay.events.size(), 10u);

    const std::vector<std::uint8_t> bytes = WriteReplay(replay);
    const ReplayVerdict verdict = VerifyReplayBytes(bytes.data(), bytes.size());
    ASSERT_EQ(verdict.outcome, ReplayVerdict::Matches) << verdict.reason;
    EXPECT_EQ(verdict.score, played.score);
    EXPECT_EQ(verdict.level, played.level);
    EXPECT_EQ(verdict.hands, played.hands);
    EXPECT_EQ(
        VerdictLine(verdict),
        "score " + std::to_string(played.score) + " level " + std::to_string(played.level) + " hands " + std::to_string(played.hands));
    EXPECT_EQ(VerifyReplay(replay).outcome, ReplayVerdict::Matches) << "again, in the same process";

    Replay forged = replay;
    forged.score += 5;
    const ReplayVerdict forgedVerdict = VerifyReplay(forged);
    EXPECT_EQ(forgedVerdict.outcome, ReplayVerdict::Mismatch);
    EXPECT_NE(forgedVerdict.reason.find("score"), std::string::npos) << forgedVerdict.reason;

    // One card input changed: the game goes another way, and the file no longer
    // tells the game it claims.
    int mismatches = 0;
    for (std::size_t i = 0; i < replay.events.size() && mismatches == 0; ++i) {
        if (replay.events[i].input != ReplayInput::Drop) continue;
        Replay changed = replay;
        changed.events[i].input = ReplayInput::Left;
        mismatches += VerifyReplay(changed).outcome == ReplayVerdict::Mismatch;
    }
    EXPECT_EQ(mismatches, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, RecordedGame, ::testing::ValuesIn(GAMES), [](const auto& info) { return RowTestName(info.param.what); });

TEST(Recording, AKeptGameOfTheseRulesStillVerifies)
{
    // Recorded by the benchmark's player (10.7 minutes at level 10). When an
    // engine change breaks this, it changes games' outcomes: bump
    // REPLAY_RULES_VERSION, then keep a game recorded under the new rules.
    std::ifstream file(KEPT_REPLAY, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << KEPT_REPLAY;
    const ReplayVerdict verdict = VerifyReplayBytes(bytes.data(), bytes.size());
    ASSERT_EQ(verdict.outcome, ReplayVerdict::Matches) << verdict.reason;
    EXPECT_EQ(VerdictLine(verdict), "score 575 level 10 hands 22");
    EXPECT_EQ(verdict.ticks, 11691u);
}

TEST(Recording, AnAbortedGameIsNotKept)
{
    GameHarness game;
    ReplayRecording.lastKept = 0;
    game.PressF1();
    game.Tick(30);
    headless::PressKey('M', 'm');
    game.Tick(5);
    game.Command(IDM_ABORT);
    game.Tick(5);
    EXPECT_EQ(ReplayRecording.lastKept, 0);
    EXPECT_EQ(ReplayRecording.active, 1) << "the abort ends no recording; the next Start begins a new one";
    game.PressF1();
    EXPECT_EQ(ReplayRecording.replay.events.size(), 0u);
}

TEST(Recording, AVerificationLeavesARunningGameAsItWas)
{
    GameHarness game;
    PlayedGame first;
    ASSERT_TRUE(PlayRecordedGame(game, 3, 4242, 5, first));
    game.PressF1();
    game.Tick(40);
    headless::PressKey('L', 'l');
    game.Tick(3);
    ASSERT_EQ(GameState.gameOver, 0);
    GameStateRecord state = GameState;
    const ScreenLayoutRecord layout = ScreenLayout;
    const std::uint32_t generator = RandomGeneratorState();
    const UINT interval = tickInterval;
    const std::size_t recorded = ReplayRecording.replay.events.size();

    ASSERT_EQ(VerifyReplay(first.replay).outcome, ReplayVerdict::Matches);

    EXPECT_EQ(std::memcmp(&state, &GameState, sizeof state), 0);
    EXPECT_EQ(std::memcmp(&layout, &ScreenLayout, sizeof layout), 0);
    EXPECT_EQ(RandomGeneratorState(), generator);
    EXPECT_EQ(tickInterval, interval);
    headless::PressKey('J', 'j');
    game.Pump();
    EXPECT_EQ(ReplayRecording.replay.events.size(), recorded + 1) << "the game goes on being recorded";
}

}  // namespace
