// The replay tests' random player.
#include "tests/replay/ReplayPlay.h"

#include "engine/GameState.h"
#include "platform/Platform.h"
#include "replay/Recording.h"
#include "resources/ResourceIds.h"
#include "shell/Commands.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ModalScript.h"

namespace {

// Each call advances the caller's state through three xorshift steps, so the order and number of
// draws fix the whole run. A state of zero would stay zero for good.
std::uint32_t Next(std::uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Bounds the loop passes, not the game's ticks: the pause and menu branches tick the game further
// within one pass.
constexpr int MAX_TICKS = 200000;

}  // namespace

bool PlayRecordedGame(GameHarness& game, int startLevel, std::int64_t calendar, std::uint32_t seed, PlayedGame& played,
                      const std::function<void()>& afterStep)
{
    ModalScript answers({[] { Type("Tester"); }, [] { PressEnter(); }});
    // The product wraps modulo 2^32, and the 7 keeps seed 0 from starting Next at zero.
    std::uint32_t random = seed * 2654435761u + 7;
    // Cleared first, so that the 1 looked for at the end can only come from this game.
    ReplayRecording.lastKept = 0;
    game.Command(LevelCommandId(startLevel));
    headless::SetCalendarSeconds(calendar);
    game.PressF1();
    for (int tick = 0; tick < MAX_TICKS && GameState.gameOver == 0; ++tick) {
        // Of 100 values, 0 to 24 press a game key and 27 to 99 do nothing. 25 and 26 draw once
        // more, so a pause comes about once in 800 passes and an option switch once in 1600.
        const std::uint32_t r = Next(random) % 100;
        if (r < 6) {
            headless::PressKey('J', 'j');
        } else if (r < 12) {
            headless::PressKey('L', 'l');
        } else if (r < 15) {
            headless::PressKey('K', 'k');
        } else if (r < 18) {
            headless::PressKey(VK_LEFT);
        } else if (r < 20) {
            headless::PressKey(VK_RIGHT);
        } else if (r < 21) {
            headless::PressKey(VK_UP);
        } else if (r < 25) {
            headless::PressKey(Next(random) % 2 ? 'M' : VK_DOWN, 'm');
        } else if (r == 25 && Next(random) % 8 == 0) {
            // A pause of a few ticks, by P.
            headless::PressKey('P', 'p');
            game.Tick(3);
            headless::PressKey('P', 'p');
        } else if (r == 26 && Next(random) % 16 == 0) {
            // An option switched from the menu: the game stands still until a key's release.
            game.Command(Next(random) % 2 ? IDM_PREVIEW : IDM_SOUND);
            game.Tick(2);
            headless::PressKey(VK_SHIFT);
        }
        headless::PumpMessages();
        if (afterStep) afterStep();
        game.Tick();
    }
    if (GameState.gameOver == 0 || ReplayRecording.lastKept != 1) return false;
    played.score = GameState.score;
    played.level = GameState.level;
    played.hands = 0;
    for (const std::int32_t n : GameState.handsByKind) played.hands += n;
    played.replay = ReplayRecording.last;
    // The texts are appended to what the caller's list already holds, while the hands are counted
    // afresh.
    for (const OpenBox& box : answers.Boxes())
        if (!box.text.empty()) played.boxTexts.push_back(box.text);
    return true;
}
