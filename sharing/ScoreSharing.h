// Sharing games with a shared Hall of Fame server, only once the player has
// given its address: each game that enters the local Top 10 waits as its
// replay in the data folder's queue (scores-queue/) until the server has
// answered for it; the shared board is fetched for the Top 10 panel.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int SHARED_ROWS = 10;
// The queue's folder, beside Handstack.scr.
constexpr const char* SCORE_QUEUE_FOLDER = "scores-queue";

struct SharedRow {
    char name[16];  // Windows-1252, as the local table's rows
    long score;
};

struct ScoreSharingRecord {
    std::string serverUrl;    // "http://host:port", empty when sharing is off
    unsigned long sending;    // the submission in flight, 0 for none
    std::string sendingFile;  // its file in the queue
    unsigned long fetching;   // the board request in flight, 0 for none
    DWORD retryAt;            // no submission before this tick count after a failure
    DWORD retryDelay;         // the wait after the next failure, doubled up to 10 minutes
    short showShared;         // the Top 10 panel shows the shared board
    short boardKnown;         // rows holds a board the server sent
    int rowCount;
    SharedRow rows[SHARED_ROWS];
    std::string lastProblem;  // one line: why the last submission failed, empty if it did not
    unsigned long probing;    // the question to the page's own origin, 0 for none
    std::string probeOrigin;
    unsigned long dealing;  // the request for a ranked deal, 0 for none
    short dealReady;        // a ranked deal came: dealSeed and dealTicket hold it
    std::uint16_t dealSeed;
    std::string dealTicket;
    short turnedOff;  // the player cleared the address: the page's own server is not taken either
    short adopted;    // the page's origin answered as a score server: taken as the address
};
// The one sharing state of the one game the program plays: global like it.
extern ScoreSharingRecord ScoreSharing;

// Sets the server's address ("" for none, "off" for none by the player's
// choice, which the page's own server does not override); false, with
// reason, for one that is not an http:// or https:// address.
bool SetSharingServer(const std::string& url, std::string& reason);
// Puts a finished game's replay into the queue (when sharing is on).
void QueueSharedScore(const std::vector<std::uint8_t>& replay);
// The files waiting in the queue, oldest first.
std::vector<std::string> QueuedScores();
// From the game's timer: collects the network's replies, sends the oldest
// queued game when none is in flight, redraws the panel when a board came.
void PumpScoreSharing(HWND window);
// Asks the server for the shared board (its answer redraws the panel).
void FetchSharedBoard();
// Asks the server for a ranked deal (GET /api/v1/deal); when it comes,
// dealReady is set (or lastProblem says why none came).
void FetchRankedDeal();
// In the page: asks the page's own origin whether it is a score server
// (GET /healthz); when it answers so and no address is chosen, the page
// shares with the server it came from (adopted is then set).
void ProbeHomeServer(const std::string& origin);
