// The recording of every game from its Start to its end: the deal, the start
// level and options, and each input as the engine receives it with its tick.
#pragma once

#include "platform/Types.h"
#include "replay/Replay.h"

struct ReplayRecordingRecord {
    short active;                // a game started live is being recorded
    Replay replay;               // the game being recorded
    std::uint32_t shownSeconds;  // the elapsed time the status last showed
    // What the next Start deals, set by the commands that ask for a deal.
    short dailyNext;
    std::uint32_t dailyDateNext;
    std::vector<std::uint8_t> ticketNext;
    // The last game that ended, as its replay.
    short lastKept;
    Replay last;
};
// One recording for the one game the program plays at a time: global like
// the game state it follows.
extern ReplayRecordingRecord ReplayRecording;

// Installs the engine's hooks that feed the recording; once, at start-up.
void InstallReplayRecorder();
// The next Start deals seed: the day's deal of dailyDate when daily, and with
// ticket, the bytes a server issued with it, kept verbatim in the replay.
void RequestDeal(std::uint16_t seed, bool daily = false, std::uint32_t dailyDate = 0, std::vector<std::uint8_t> ticket = {});
// Called by StartGame once the game runs: begins its recording (not for a
// game that is itself a replay).
void StartRecording();
// Called when an option that changes what a game draws is switched.
void RecordToggle(ReplayInput toggle);
// What happens to each finished replay besides being kept as the last
// (saving it, in the shell); null for nothing.
extern void (*ReplayFinishedHook)(HWND window, const Replay& replay, short entered);
