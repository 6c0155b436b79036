// Real games for the server's tests and benchmarks: played in the headless
// backend by the replay tests' random player, recorded by the game itself,
// kept as replays.
#pragma once

#include "replay/Replay.h"

#include <cstdint>
#include <string>
#include <vector>

// A game that scored, on the clock's deal (calendar second `calendar`), or on a deal asked
// for: seed, optionally the day's deal of dailyDate (yyyymmdd), optionally
// with a server's ticket. Named "Tester"; the replay as the game recorded it.
Replay RecordedGame(std::int64_t calendar, std::uint32_t playerSeed);
Replay RecordedDeal(std::uint16_t seed, std::uint32_t playerSeed, bool daily = false, std::uint32_t dailyDate = 0,
                    const std::string& ticket = "");
std::string ReplayBytes(const Replay& replay);
