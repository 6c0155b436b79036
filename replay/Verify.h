// Checking a replay's claimed score without a window: its game is played again
// on the engine, as fast as the machine allows, and the outcome compared.
#pragma once

#include "replay/Replay.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct ReplayVerdict {
    enum Outcome { Matches, Mismatch, Unreadable };
    Outcome outcome = Unreadable;
    // The replayed game's outcome (Matches and Mismatch).
    std::int32_t score = 0;
    int level = 0;
    int hands = 0;
    int handsByKind[REPLAY_HAND_KINDS] = {};
    std::uint32_t ticks = 0;
    std::string reason;  // one line: why it does not match, or why it cannot be read
};

// Plays replay's game again and compares it with what the replay claims.
// Callable any number of times in one process, also while a game runs: it puts
// back every global it touches (game state, layout, generator, hand slots,
// timer interval, hooks). Not thread-safe: the game's state is global, so
// callers on several threads must serialize their calls.
ReplayVerdict VerifyReplay(const Replay& replay);
// The same for a file's bytes: Unreadable, with the reader's reason, when they
// are no replay.
ReplayVerdict VerifyReplayBytes(const std::uint8_t* bytes, std::size_t size);
// "score N level L hands H", the line handstack --verify prints.
std::string VerdictLine(const ReplayVerdict& verdict);
