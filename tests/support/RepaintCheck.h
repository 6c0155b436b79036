// The rule that a paint of the whole window never changes what the player
// sees, checked after every message of seeded games played in the headless
// backend: moves, cycles, drops, hands, level rises, options, pauses, the end
// of a game, Abort and new Starts.
#pragma once

#include <string>

class GameHarness;

// Copies the client area, invalidates all of it, lets the paint run and
// compares pixel for pixel. Empty when nothing changed; otherwise the step,
// the rectangle that changed and the two pictures, written as PNGs into
// failureDir (when it is not empty) under names that begin with tag.
std::string RepaintFault(GameHarness& game, const std::string& step, const std::string& failureDir, const std::string& tag);

struct RepaintRun {
    unsigned seed = 1;
    int actions = 400;       // player's actions in the run (keys, ticks, commands)
    std::string failureDir;  // where a failure's PNGs go; empty: nowhere
};

struct RepaintTally {
    long checks = 0;    // paints compared
    int games = 0;      // games started
    int gameOvers = 0;  // games ended by a full column
    int hands[4] = {};  // Royal Flush, Straight Flush, Straight, Full House
    int levelRises = 0;
    int pauses = 0;
    int optionSwitches = 0;  // Card Preview and Show Top 10, off and on
    int aborts = 0;
    int nameEntries = 0;  // Hall of Fame dialogs answered
};

// Plays one seeded run in a fresh program; returns the first fault (empty
// when every paint kept the screen) and adds what was played to tally.
std::string PlayCheckingRepaints(const RepaintRun& run, RepaintTally& tally);
