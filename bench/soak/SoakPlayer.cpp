// The automatic player of the soak: its choice of card and column, its way
// down, and the reading of each landing's hand from the score and the board.
#include "bench/soak/SoakPlayer.h"

#include "engine/GameState.h"
#include "platform/Platform.h"
#include "platform/backends/headless/Headless.h"
#include "resources/ResourceIds.h"
#include "shell/Commands.h"
#include "tests/support/GameHarness.h"

#include <algorithm>

const char* const HAND_NAMES[HAND_KINDS] = {"Royal Flush", "Straight Flush", "Straight", "Full House"};
const int HAND_POINTS[HAND_KINDS] = {185, 110, 35, 20};

namespace {

// A card falls at most ~110 steps; a game that takes longer is stuck.
constexpr int MAX_TICKS_PER_CARD = 400;
constexpr int MAX_CARDS_PER_GAME = 20000;

int Rank(CardNumber card)
{
    return card % 13;
}
int Suit(CardNumber card)
{
    return card / 13;
}

}  // namespace

// The hand five cards make, HAND_KINDS for none (the game's rules, Ace high
// only in Ten to Ace).
int HandOf(const CardNumber (&five)[5])
{
    int ranks[5];
    bool flush = true;
    for (int k = 0; k < 5; ++k) {
        ranks[k] = Rank(five[k]);
        flush = flush && Suit(five[k]) == Suit(five[0]);
    }
    std::sort(ranks, ranks + 5);
    const bool royal = ranks[0] == 0 && ranks[1] == 9 && ranks[2] == 10 && ranks[3] == 11 && ranks[4] == 12;
    bool run = true;
    for (int k = 1; k < 5; ++k) run = run && ranks[k] == ranks[k - 1] + 1;
    if (flush && royal) return ROYAL_FLUSH;
    if (flush && (run || royal)) return STRAIGHT_FLUSH;
    if (run || royal) return STRAIGHT;
    const bool full = ranks[0] == ranks[1] && ranks[3] == ranks[4] && ((ranks[2] == ranks[1]) != (ranks[2] == ranks[3]));
    return full ? FULL_HOUSE : HAND_KINDS;
}

// How much the player likes card on top of column: a hand it completes, else
// how well it goes with the newest cards there; tall columns are avoided.
int PlacementValue(CardNumber card, int column)
{
    const Column& c = GameState.columns[column];
    const int n = c.count;
    int value = -8 * n;
    if (n >= 13) value -= 400;
    if (n >= 4) {
        const CardNumber five[5] = {card, c.cards[n - 1], c.cards[n - 2], c.cards[n - 3], c.cards[n - 4]};
        const int hand = HandOf(five);
        if (hand != HAND_KINDS) return 10000 + HAND_POINTS[hand] * 10 - n;
    }
    const int k = std::min(n, 4);
    if (k == 0) return value + 20;
    bool sameSuit = true;
    int low = Rank(card), high = Rank(card), pairs = 0;
    bool distinct = true;
    for (int i = 1; i <= k; ++i) {
        const CardNumber other = c.cards[n - i];
        sameSuit = sameSuit && Suit(other) == Suit(card);
        low = std::min(low, Rank(other));
        high = std::max(high, Rank(other));
        if (Rank(other) == Rank(card)) ++pairs;
        for (int j = 1; j < i; ++j) distinct = distinct && Rank(c.cards[n - j]) != Rank(other);
    }
    distinct = distinct && pairs == 0;
    if (sameSuit) value += 12 * k;
    if (distinct && high - low <= 4) value += 9 * k;
    value += 14 * std::min(pairs, 2);
    return value;
}

namespace {

int CardsOnBoard()
{
    int cards = 0;
    for (const Column& c : GameState.columns) cards += c.count;
    return cards;
}

}  // namespace

bool SoakPlayer::Check(const char* when)
{
    std::string broken = GameInvariantFault();
    if (broken.empty()) broken = scores.Check(false);
    if (!broken.empty()) fault = std::string(when) + ": " + broken;
    return fault.empty();
}

void SoakPlayer::Key(char c)
{
    headless::PressKey(static_cast<UINT>(c & ~0x20), static_cast<WORD>(c));
    headless::PumpMessages();
}

bool SoakPlayer::WaitForCard(GameHarness& game)
{
    for (int i = 0; i < MAX_TICKS_PER_CARD && GameState.gameOver == 0 && GameState.needNewCard == 1; ++i) {
        game.Tick();
        if (!Check("waiting for a card")) return false;
    }
    if (GameState.gameOver == 0 && GameState.needNewCard == 1) {
        fault = "no card came";
        return false;
    }
    return true;
}

// Cycles to the card it likes best and moves it to the column it likes best.
bool SoakPlayer::Steer(PlayerRandom& random)
{
    GameStateRecord& g = GameState;
    int bestCard = 0, bestColumn = g.fallingColumn, bestValue = -1000000;
    for (int k = 0; k < DEAL_SIZE; ++k) {
        for (int column = 0; column < COLUMN_COUNT; ++column) {
            const int value = PlacementValue(g.currentCards[k], column) + static_cast<int>(random.Next() % 6);
            if (value > bestValue) {
                bestValue = value;
                bestCard = k;
                bestColumn = column;
            }
        }
    }
    if (random.Chance(5)) bestColumn = static_cast<int>(random.Next() % COLUMN_COUNT);
    // The first press selects currentCards[0], then 1, then 2.
    for (int press = 0; press < DEAL_SIZE && g.fallingCard != g.currentCards[bestCard]; ++press) {
        Key('k');
        if (!Check("after a cycle")) return false;
    }
    while (g.gameOver == 0 && g.fallingColumn != bestColumn) {
        const short before = g.fallingColumn;
        Key(bestColumn < before ? 'j' : 'l');
        if (!Check("after a move")) return false;
        if (g.fallingColumn == before) break;  // a tall stack is in the way
    }
    return true;
}

// Lets the card fall tick by tick for a while, or all the way, or drops it at
// once: every landing path and both kinds of step get their share.
bool SoakPlayer::Land(GameHarness& game, PlayerRandom& random)
{
    const int choice = static_cast<int>(random.Next() % 100);
    const int ticks = choice < 55 ? 0 : choice < 92 ? 1 + static_cast<int>(random.Next() % 20) : MAX_TICKS_PER_CARD;
    // The tick that lands the card may be followed at once by the next one
    // (after a level rise's wait), which spawns the next card: that shows as
    // the falling card back at the top.
    for (int i = 0; i < ticks; ++i) {
        const short top = GameState.fallingRect.top;
        game.Tick();
        if (!Check("while falling")) return false;
        if (GameState.gameOver != 0 || GameState.needNewCard == 1 || GameState.fallingRect.top < top) return true;
    }
    if (ticks == MAX_TICKS_PER_CARD) {
        fault = "the card did not land";
        return false;
    }
    Key(random.Chance(50) ? 'm' : ',');
    return Check("after a drop");
}

// Tells the hand of one landing from what it did to the score, the level and
// the cards on the board.
bool SoakPlayer::Account(GameOutcome& outcome, long scoreBefore, int levelBefore, int cardsBefore)
{
    const GameStateRecord& g = GameState;
    const long points = g.score - scoreBefore - 539L * (g.level - levelBefore);
    const int removed = cardsBefore + 1 - CardsOnBoard();
    if (g.level - levelBefore > 1 || g.level < levelBefore) {
        fault = "the level moved from " + std::to_string(levelBefore) + " to " + std::to_string(g.level);
        return false;
    }
    if (points == 0 && removed == 0) return true;
    for (int kind = 0; kind < HAND_KINDS; ++kind) {
        if (points == HAND_POINTS[kind] && removed == 5) {
            ++outcome.hands[kind];
            return true;
        }
    }
    fault = "a landing gave " + std::to_string(points) + " points and took " + std::to_string(removed) + " cards";
    return false;
}

bool SoakPlayer::PlayGame(GameHarness& game, int startLevel, GameOutcome& outcome)
{
    PlayerRandom random(seed);
    seed = random.Next();
    outcome = GameOutcome{};
    outcome.startLevel = startLevel;
    game.Command(LevelCommandId(startLevel));
    // A different seed for every game: ResetGame takes the calendar's low 16 bits.
    headless::SetCalendarSeconds(GetCalendarSeconds() + 1 + static_cast<LONG>(random.Next() % 4000));
    game.Command(IDM_START);
    scores = ScoreWatch();
    if (!Check("at the start")) return false;
    if (GameState.gameOver != 0 || GameState.level != startLevel) {
        fault = "the game did not start at level " + std::to_string(startLevel);
        return false;
    }
    while (GameState.gameOver == 0) {
        if (outcome.cards >= MAX_CARDS_PER_GAME) {
            fault = "the game does not end";
            return false;
        }
        if (!WaitForCard(game)) return false;
        if (GameState.gameOver != 0) break;
        const long scoreBefore = GameState.score;
        const int levelBefore = GameState.level;
        const int cardsBefore = CardsOnBoard();
        if (!Steer(random) || !Land(game, random)) return false;
        ++outcome.cards;
        if (!Account(outcome, scoreBefore, levelBefore, cardsBefore)) return false;
        // Now and then the whole window is painted again, as when uncovered.
        if (random.Chance(3)) {
            InvalidateRect(game.Window(), nullptr, TRUE);
            headless::PumpMessages();
        }
    }
    outcome.endLevel = GameState.level;
    outcome.score = GameState.score;
    return Check("at the end");
}
