// The replays kept beside the Hall of Fame: every finished game as a .hsr file
// in the folder replays/, an index that links the table's rows to their
// replays, and the pruning that keeps what a row names and the last 100 games.
#pragma once

#include "platform/Types.h"
#include "replay/Replay.h"

#include <string>
#include <vector>

constexpr const char* REPLAY_FOLDER = "replays";
constexpr const char* REPLAY_INDEX = "replays/index.txt";
constexpr int REPLAYS_KEPT = 100;  // the newest games kept besides the table's

// One line of the index: a row of the table (its name and score) and the file
// of its game, in the order the games entered the table.
struct ReplayLink {
    std::int32_t score;
    std::string name;
    std::string file;  // the name in replays/, no folder
};

// The name a replay is kept under: its start in UTC and its deal's code,
// "20261225-112233-K7QF.hsr"; names sort as the games started.
std::string ReplayFileName(const Replay& replay);
// Writes replay into replays/ (made when missing) as safely as the table is
// written; when entered, links it to the table's row of its name and score.
// The index is read again, merged and replaced under its lock, so that
// another copy of the game saving at the same time keeps its link too; the
// links of rows surely gone from the table are dropped. Then removes the
// files neither linked nor among the newest REPLAYS_KEPT. false when the
// replay could not be written (nothing else is then changed), or, for a game
// that entered, when its link could not be (the file is then kept among the
// newest); file receives its name.
bool KeepReplay(const Replay& replay, bool entered, std::string* file = nullptr);
// The index as it is on disk; empty when missing.
std::vector<ReplayLink> ReadReplayLinks();
// The replay file (path from the data folder, "replays/...") of each row of
// the Hall of Fame, empty for a row without one. A row is matched with the
// links of its name and score in order, so rows that move down keep theirs.
std::vector<std::string> RowReplayFiles();
// The shell's hook at every game's end: keeps the replay; a failure says so
// in a box ("Replay write failed."), once for that game, and the game goes on.
void SaveFinishedReplay(HWND window, const Replay& replay, short entered);
