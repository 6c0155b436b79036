// What must hold of the game state after every message, whatever came before:
// the columns' geometry, the card numbers, the falling card, level and score.
#pragma once

#include <cstdint>
#include <string>

// Empty when the state is sound, else the first broken rule.
std::string GameInvariantFault();

// Follows the score from event to event: within one game it never goes down.
class ScoreWatch {
public:
    // Call after every event; mayRestart says the event could have started or
    // aborted a game (the score then starts again from 0).
    std::string Check(bool mayRestart);

private:
    std::int32_t lastScore = 0;
};
