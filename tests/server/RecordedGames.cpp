// Recorded games, each in a headless game of its own.
#include "tests/server/RecordedGames.h"

#include "replay/Recording.h"
#include "tests/replay/ReplayPlay.h"
#include "tests/support/GameHarness.h"

#include <stdexcept>

namespace {

Replay Play(std::int64_t calendar, std::uint32_t playerSeed)
{
    GameHarness game;
    PlayedGame played;
    // The random player's game ends in a few thousand ticks, often with no
    // hand made: one that does not end, or scores nothing, is played again
    // with the next seed.
    for (std::uint32_t attempt = 0; attempt < 40; ++attempt)
        if (PlayRecordedGame(game, 1, calendar, playerSeed + attempt * 1000, played) && played.score > 0) return played.replay;
    throw std::runtime_error("no recorded game ended");
}

}  // namespace

Replay RecordedGame(std::int64_t calendar, std::uint32_t playerSeed)
{
    return Play(calendar, playerSeed);
}

Replay RecordedDeal(std::uint16_t seed, std::uint32_t playerSeed, bool daily, std::uint32_t dailyDate, const std::string& ticket)
{
    GameHarness game;
    PlayedGame played;
    for (std::uint32_t attempt = 0; attempt < 40; ++attempt) {
        RequestDeal(seed, daily, dailyDate, std::vector<std::uint8_t>(ticket.begin(), ticket.end()));
        if (PlayRecordedGame(game, 1, 1798200000, playerSeed + attempt * 1000, played) && played.score > 0) return played.replay;
    }
    throw std::runtime_error("no recorded game ended");
}

std::string ReplayBytes(const Replay& replay)
{
    std::vector<std::uint8_t> bytes = WriteReplay(replay);
    return std::string(bytes.begin(), bytes.end());
}
