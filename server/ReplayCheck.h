// A submitted replay read and played again by the game's own engine, with no
// window: what the server needs to know of it. The engine is one global
// game, so checks run one at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace server {

struct CheckedReplay {
    enum Verdict {
        ACCEPTED,    // the replayed score is the claimed one
        MISMATCH,    // a readable replay whose claim its game does not bear out
        UNREADABLE,  // not a replay this server can tell
    } verdict = UNREADABLE;
    std::string reason;  // one line, for MISMATCH and UNREADABLE
    // What the replay says (the score as replayed).
    std::string name;  // Windows-1252
    std::int64_t score = 0;
    int level = 0;
    int hands = 0;
    std::int64_t elapsedSeconds = 0;
    int seed = 0;
    std::string deal;                      // the deal's short code
    std::optional<std::string> dailyDate;  // YYYY-MM-DD when it claims the day's deal
    std::string ticket;                    // the deal ticket it carries, empty for none
};

CheckedReplay CheckReplay(std::span<const std::uint8_t> bytes);
// The seed of the day's deal of a date (YYYY-MM-DD), by the game's own rule.
int DailySeed(const std::string& date);
// A seed's short code, as the game shows and takes it.
std::string DealCode(int seed);

}  // namespace server
