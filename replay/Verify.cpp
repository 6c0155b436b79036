// The headless verification: the replayed game runs on the engine with no
// window, so that nothing is drawn and nothing waits, and every global it
// touches is put back afterwards.
#include "replay/Verify.h"

#include "engine/Dealing.h"
#include "engine/GameInput.h"
#include "engine/GameState.h"
#include "engine/Hands.h"
#include "replay/Player.h"
#include "screen/Layout.h"
#include "shell/Commands.h"

#include <algorithm>
#include <iterator>

namespace {

// Every global the engine may change while it plays, kept for the caller.
class GlobalsKept {
public:
    GlobalsKept() : state(GameState), layout(ScreenLayout), generator(RandomGeneratorState()), interval(tickInterval), hooks(GameHooks)
    {
        std::copy(std::begin(handSlots), std::end(handSlots), slots);
        GameState = GameStateRecord{};
        ScreenLayout = ScreenLayoutRecord{};
        GameHooks = GameHooksRecord{};  // a verification is no game to record
        std::fill(std::begin(handSlots), std::end(handSlots), short{0});
        SeedRandom(1);
        tickInterval = 0;
    }
    ~GlobalsKept()
    {
        GameState = state;
        ScreenLayout = layout;
        RestoreRandomGeneratorState(generator);
        tickInterval = interval;
        GameHooks = hooks;
        std::copy(std::begin(slots), std::end(slots), handSlots);
    }
    GlobalsKept(const GlobalsKept&) = delete;
    GlobalsKept& operator=(const GlobalsKept&) = delete;

private:
    GameStateRecord state;
    ScreenLayoutRecord layout;
    std::uint32_t generator;
    UINT interval;
    GameHooksRecord hooks;
    short slots[HAND_SLOT_COUNT];
};

ReplayVerdict Mismatch(ReplayVerdict verdict, std::string why)
{
    verdict.outcome = ReplayVerdict::Mismatch;
    verdict.reason = std::move(why);
    return verdict;
}

const char* const HAND_NAMES[REPLAY_HAND_KINDS] = {"Royal Flushes", "Straight Flushes", "Straights", "Full Houses"};

}  // namespace

ReplayVerdict VerifyReplay(const Replay& replay)
{
    ReplayVerdict verdict;
    if (replay.rulesVersion != REPLAY_RULES_VERSION) {
        verdict.reason = "rules version " + std::to_string(replay.rulesVersion) + " is unknown";
        return verdict;
    }
    GlobalsKept kept;
    GameStateRecord& g = GameState;
    ReplayCursor cursor;
    StartReplayedGame(nullptr, replay, REPLAY_VERIFIED, cursor);
    while (g.gameOver == 0 && g.liveTicks < replay.ticks) StepReplayedGame(nullptr, cursor);

    verdict.score = g.score;
    verdict.level = g.level;
    verdict.ticks = g.liveTicks;
    for (int k = 0; k < REPLAY_HAND_KINDS; ++k) {
        verdict.handsByKind[k] = g.handsByKind[k];
        verdict.hands += g.handsByKind[k];
    }
    if (g.gameOver == 0)
        return Mismatch(verdict, "the game is still running at tick " + std::to_string(g.liveTicks) + ", where the file says it ended");
    if (g.liveTicks != replay.ticks)
        return Mismatch(verdict,
                        "the game ends at tick " + std::to_string(g.liveTicks) + ", the file says at tick " + std::to_string(replay.ticks));
    const std::size_t unused = cursor.inputsAfterEnd + (replay.events.size() - cursor.next);
    if (unused != 0) return Mismatch(verdict, std::to_string(unused) + " inputs come after the game's end");
    if (g.score != replay.score)
        return Mismatch(verdict, "the replayed score is " + std::to_string(g.score) + ", the file claims " + std::to_string(replay.score));
    if (g.level != replay.level)
        return Mismatch(verdict, "the replayed level is " + std::to_string(g.level) + ", the file claims " + std::to_string(replay.level));
    for (int k = 0; k < REPLAY_HAND_KINDS; ++k) {
        if (g.handsByKind[k] != replay.hands[k])
            return Mismatch(verdict,
                            std::string("the game makes ") + std::to_string(g.handsByKind[k]) + " " + HAND_NAMES[k] + ", the file claims " +
                                std::to_string(replay.hands[k]));
    }
    if (cursor.shownSeconds != replay.elapsedSeconds)
        return Mismatch(verdict,
                        "the clock's seconds add up to " + std::to_string(cursor.shownSeconds) + ", the file claims " +
                            std::to_string(replay.elapsedSeconds));
    verdict.outcome = ReplayVerdict::Matches;
    return verdict;
}

ReplayVerdict VerifyReplayBytes(const std::uint8_t* bytes, std::size_t size)
{
    Replay replay;
    ReplayVerdict verdict;
    if (!ReadReplay(bytes, size, replay, verdict.reason)) return verdict;
    return VerifyReplay(replay);
}

std::string VerdictLine(const ReplayVerdict& verdict)
{
    return "score " + std::to_string(verdict.score) + " level " + std::to_string(verdict.level) + " hands " + std::to_string(verdict.hands);
}
