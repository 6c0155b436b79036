// The long game's player: each card goes to the column and card of its deal
// the soak's player likes best, then falls at the game's own pace, tick by
// tick, as a player who is never in a hurry.
#include "bench/replay/LongGame.h"

#include "bench/soak/SoakPlayer.h"
#include "engine/GameState.h"
#include "platform/Platform.h"
#include "replay/Recording.h"
#include "shell/Commands.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ModalScript.h"

namespace {

void Key(char c)
{
    headless::PressKey(static_cast<UINT>(c & ~0x20), static_cast<WORD>(c));
    headless::PumpMessages();
}

// Steers the card just spawned; with end set, into column 0 to end the game.
void Steer(bool end)
{
    GameStateRecord& g = GameState;
    int bestCard = 0, bestColumn = 0, bestValue = -1000000;
    for (int k = 0; k < DEAL_SIZE && !end; ++k) {
        for (int column = 0; column < COLUMN_COUNT; ++column) {
            const int value = PlacementValue(g.currentCards[k], column);
            if (value > bestValue) {
                bestValue = value;
                bestCard = k;
                bestColumn = column;
            }
        }
    }
    for (int press = 0; press < DEAL_SIZE && g.fallingCard != g.currentCards[bestCard]; ++press) Key('k');
    while (g.gameOver == 0 && g.fallingColumn != bestColumn) {
        const short before = g.fallingColumn;
        Key(bestColumn < before ? 'j' : 'l');
        if (g.fallingColumn == before) break;
    }
}

}  // namespace

bool RecordLongGame(std::uint32_t minTicks, std::int64_t from, int tries, Replay& replay)
{
    GameHarness game;
    ModalScript answers({}, [] {
        Type("Bench");
        PressEnter();
    });
    game.Command(LevelCommandId(10));
    for (int i = 0; i < tries; ++i) {
        headless::SetCalendarSeconds(from + i);
        ReplayRecording.lastKept = 0;
        game.PressF1();
        while (GameState.gameOver == 0) {
            game.Tick();
            if (GameState.gameOver == 0 && GameState.needNewCard == 0 && GameState.fallingRect.top <= 4 + GameState.fallStep)
                Steer(GameState.liveTicks >= minTicks);
        }
        if (ReplayRecording.lastKept == 1 && ReplayRecording.last.ticks >= minTicks) {
            replay = ReplayRecording.last;
            return true;
        }
    }
    return false;
}
