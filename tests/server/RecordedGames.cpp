// Recorded games, each in a headless game of its own.
#include "tests/server/RecordedGames.h"

#include "replay/Recording.h"
#include "tests/replay/ReplayPlay.h"
#include "tests/support/GameHarness.h"

#include <functional>
#include <stdexcept>

namespace {

// The random player's game ends in a few thousand ticks, often with no hand
// made, and on some deals it scores in one game of fifty: one that does not
// end, or scores nothing, is played again with the next seed. The search is
// deterministic, so a deal that scores once scores on every run; the server
// draws its ranked deals at random, and every one of the 65536 deals scores
// within 60 games (a search over all of them), so the bound only stops a game
// that could never score.
constexpr std::uint32_t MAX_ATTEMPTS = 1000;

Replay FirstScoringGame(std::uint32_t playerSeed, std::int64_t calendar, const std::function<void()>& beforeGame)
{
    GameHarness game;
    PlayedGame played;
    for (std::uint32_t attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        beforeGame();
        if (PlayRecordedGame(game, 1, calendar, playerSeed + attempt * 1000, played) && played.score > 0) return played.replay;
    }
    throw std::runtime_error("no recorded game scored in " + std::to_string(MAX_ATTEMPTS) + " games");
}

}  // namespace

Replay RecordedGame(std::int64_t calendar, std::uint32_t playerSeed)
{
    return FirstScoringGame(playerSeed, calendar, [] {});
}

Replay RecordedDeal(std::uint16_t seed, std::uint32_t playerSeed, bool daily, std::uint32_t dailyDate, const std::string& ticket)
{
    return FirstScoringGame(
        playerSeed, 1798200000, [&] { RequestDeal(seed, daily, dailyDate, std::vector<std::uint8_t>(ticket.begin(), ticket.end())); });
}

std::string ReplayBytes(const Replay& replay)
{
    std::vector<std::uint8_t> bytes = WriteReplay(replay);
    return std::string(bytes.begin(), bytes.end());
}
