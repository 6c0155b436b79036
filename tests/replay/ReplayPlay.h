// A game played in the headless backend for the replay tests: random keys at
// random ticks to its end, the Hall of Fame answered with a name.
#pragma once

#include "replay/Replay.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameHarness;

struct PlayedGame {
    std::int32_t score = 0;
    int level = 0;
    int hands = 0;
    Replay replay;                      // what the recording kept
    std::vector<std::string> boxTexts;  // the message boxes that opened meanwhile
};

// Starts a game at startLevel from calendar second calendar (its deal) and
// plays it to its end with keys chosen by seed; now and then the game is
// paused, the menu used and the options switched, none of which a replay
// may depend on. False when the game does not end or keep its replay.
// afterStep, when given, runs before every tick, once the keys that came
// after the tick before have been taken.
bool PlayRecordedGame(GameHarness& game, int startLevel, std::int64_t calendar, std::uint32_t seed, PlayedGame& played,
                      const std::function<void()>& afterStep = {});
