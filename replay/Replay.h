// A replay: everything that tells one game again (its deal, start level and
// options, the inputs the engine received with the tick of each) and what the
// player claims it scored; read from and written to the .hsr format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint16_t REPLAY_FORMAT_VERSION = 1;
// Bumped whenever a change of the engine would change a game's outcome: a
// replay tells its game only under the rules it was recorded with.
constexpr std::uint16_t REPLAY_RULES_VERSION = 1;

constexpr std::size_t REPLAY_MAX_BYTES = 1 << 20;     // a whole file
constexpr std::size_t REPLAY_MAX_EVENTS = 1000000;    // events in one file
constexpr std::uint32_t REPLAY_MAX_TICKS = 1u << 26;  // ticks of one game: 43 days at 55 ms
constexpr std::size_t REPLAY_MAX_NAME = 15;           // a Hall of Fame row's name
constexpr std::size_t REPLAY_MAX_TICKET = 256;        // a server's deal ticket
constexpr int REPLAY_HAND_KINDS = 4;                  // Royal Flush, Straight Flush, Straight, Full House

// What reached the engine. The four card inputs are the player's; Second is a
// second counted by the game clock (the status display), which a replay shows
// at the same tick; the toggles are the options that change what is drawn.
enum class ReplayInput : std::uint8_t {
    Left = 0,
    Right = 1,
    Cycle = 2,
    Drop = 3,
    Second = 4,  // elapsed time shown: the previous one + elapsedStep
    SoundToggle = 5,
    PreviewToggle = 6,
};

struct ReplayEvent {
    std::uint32_t tick;  // the live ticks the game had run when it arrived
    ReplayInput input;
    std::uint32_t elapsedStep = 1;  // Second: seconds added to the elapsed time shown
};

struct Replay {
    std::uint16_t rulesVersion = REPLAY_RULES_VERSION;
    std::uint16_t seed = 0;           // the deal: the generator's seed
    std::uint8_t startLevel = 1;      // 1..10
    std::uint16_t startInterval = 0;  // the timer's interval (ms) at the start: the game's pace
    bool soundOn = true;              // the options at the start
    bool previewOn = true;
    bool dealChosen = false;                      // the deal was asked for (a code, the day's, a server's), not the clock's
    bool daily = false;                           // the day's deal ...
    std::uint32_t dailyDate = 0;                  // ... of this UTC date, yyyymmdd; 0 unless daily
    std::int64_t startedAt = 0;                   // calendar seconds (UTC) of the start
    std::string name;                             // the player's, Windows-1252, at most 15 bytes
    std::int32_t score = 0;                       // claimed: the final score ...
    std::uint8_t level = 1;                       // ... the level reached ...
    std::uint16_t hands[REPLAY_HAND_KINDS] = {};  // ... the hands by kind ...
    std::uint32_t elapsedSeconds = 0;             // ... the elapsed time shown at the end ...
    std::uint32_t ticks = 0;                      // ... and the live ticks it lasted
    std::vector<std::uint8_t> ticket;             // a ranked deal's ticket as its server issued it, verbatim
    std::vector<ReplayEvent> events;              // in the order they arrived
};

// Reads a whole .hsr file. False, with reason set to one line, when the bytes
// are not a replay this program can tell: truncated, a wrong magic or
// checksum, an unknown format or rules version, ticks that go backwards, an
// input the game never takes, a field out of its range, anything past a cap.
bool ReadReplay(const std::uint8_t* bytes, std::size_t size, Replay& replay, std::string& reason);
// The file's bytes; the same replay gives the same bytes on every machine.
std::vector<std::uint8_t> WriteReplay(const Replay& replay);

// CRC-32 (as zlib's) of size bytes: the format's checksum.
std::uint32_t ReplayChecksum(const std::uint8_t* bytes, std::size_t size);
// The total of the claimed hands.
int ReplayHandCount(const Replay& replay);
