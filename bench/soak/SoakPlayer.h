// The soak's automatic player: it steers each card towards the column where it
// best makes a hand, cycles to the best card of the deal, and lets the card
// fall or drops it; the game's rules are checked after every move.
#pragma once

#include "engine/GameState.h"
#include "tests/fuzz/GameInvariants.h"

#include <string>

class GameHarness;

enum Hand { ROYAL_FLUSH, STRAIGHT_FLUSH, STRAIGHT, FULL_HOUSE, HAND_KINDS };
extern const char* const HAND_NAMES[HAND_KINDS];
extern const int HAND_POINTS[HAND_KINDS];

// The hand five cards make, HAND_KINDS for none.
int HandOf(const CardNumber (&five)[5]);
// How much the player likes card on top of column: a hand it completes is
// worth most; tall columns are avoided.
int PlacementValue(CardNumber card, int column);

struct GameOutcome {
    int startLevel = 1;
    int endLevel = 1;
    long score = 0;
    int cards = 0;
    int hands[HAND_KINDS] = {};
};

class PlayerRandom {
public:
    explicit PlayerRandom(unsigned seed) : state(seed * 2654435761u + 1) {}
    unsigned Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    bool Chance(int percent) { return static_cast<int>(Next() % 100) < percent; }

private:
    unsigned state;
};

class SoakPlayer {
public:
    explicit SoakPlayer(unsigned seed) : seed(seed) {}
    // Plays one game from the start level; false on a fault (see Fault()).
    bool PlayGame(GameHarness& game, int startLevel, GameOutcome& outcome);
    const std::string& Fault() const { return fault; }

private:
    bool Check(const char* when);
    void Key(char c);
    bool WaitForCard(GameHarness& game);
    bool Steer(PlayerRandom& random);
    bool Land(GameHarness& game, PlayerRandom& random);
    bool Account(GameOutcome& outcome, long scoreBefore, int levelBefore, int cardsBefore);

    unsigned seed;
    ScoreWatch scores;
    std::string fault;
};
