// The queue of games to share, their sending through the platform's network
// service, and the shared board's rows.
#include "sharing/ScoreSharing.h"

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Net.h"
#include "platform/Window.h"
#include "platform/encoding/Cp1252.h"
#include "sharing/Json.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

ScoreSharingRecord ScoreSharing = {};

namespace {

constexpr DWORD FIRST_RETRY_MS = 15'000;
constexpr DWORD LONGEST_RETRY_MS = 600'000;
constexpr long MAX_QUEUED_BYTES = 64 * 1024;

std::string QueuePath(const std::string& name)
{
    return std::string(SCORE_QUEUE_FOLDER) + "/" + name;
}

// A tick count that may have wrapped is still "due" when it is at most half
// the counter's range behind.
bool Due(DWORD now, DWORD at)
{
    return static_cast<std::int32_t>(now - at) >= 0;
}

void TakeBoard(const std::string& body)
{
    JsonValue rows;
    if (!ParseJson(body, rows) || rows.kind != JsonValue::Kind::Array) return;
    ScoreSharing.rowCount = 0;
    for (const JsonValue& row : rows.items) {
        if (ScoreSharing.rowCount == SHARED_ROWS) break;
        const std::string* rowName = JsonString(row, "name");
        const long long* score = JsonInteger(row, "score");
        if (rowName == nullptr || score == nullptr) continue;
        SharedRow& shared = ScoreSharing.rows[ScoreSharing.rowCount++];
        std::string name = Utf8ToCp1252(*rowName).substr(0, 15);
        std::memset(shared.name, 0, sizeof shared.name);
        std::memcpy(shared.name, name.data(), name.size());
        shared.score = static_cast<long>(*score);
    }
    ScoreSharing.boardKnown = 1;
}

void Submitted(const NetReply& reply, DWORD now)
{
    bool answered = reply.status == 200 || reply.status == 201;
    // The server read it and will never take it: keeping it would send it forever.
    bool refused = reply.status == 400 || reply.status == 413 || reply.status == 415 || reply.status == 422;
    if (answered || refused) {
        Files().remove(QueuePath(ScoreSharing.sendingFile).c_str());
        ScoreSharing.retryDelay = 0;
        ScoreSharing.lastProblem.clear();
        if (refused) {
            JsonValue error;
            const std::string* reason = ParseJson(reply.body, error) ? JsonString(error, "error") : nullptr;
            ScoreSharing.lastProblem = reason != nullptr ? *reason : "the server refused the game (" + std::to_string(reply.status) + ")";
        }
        if (answered && ScoreSharing.showShared) FetchSharedBoard();
    } else {
        // Not there, busy or limiting us: the game waits in the queue.
        ScoreSharing.retryDelay = ScoreSharing.retryDelay == 0 ? FIRST_RETRY_MS : std::min(LONGEST_RETRY_MS, ScoreSharing.retryDelay * 2);
        ScoreSharing.retryAt = now + ScoreSharing.retryDelay;
        ScoreSharing.lastProblem = reply.status == 0 ? reply.error : "the server answered " + std::to_string(reply.status);
    }
    ScoreSharing.sending = 0;
    ScoreSharing.sendingFile.clear();
}

// value's digits in base (10 or 16, lower case) after zeros up to width, as
// printf's "%010lu" and "%08llx" write them (not printf itself: its
// formatting brings the C library's float code, 3 KB gzip, into the page).
std::string Digits(unsigned long long value, int base, std::size_t width)
{
    char text[24];
    const std::size_t length = static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value, base).ptr - text);
    return std::string(width > length ? width - length : 0, '0') + std::string(text, length);
}

}  // namespace

bool SetSharingServer(const std::string& url, std::string& reason)
{
    std::string address = url;
    while (!address.empty() && (address.back() == '/' || address.back() == ' ')) address.pop_back();
    while (!address.empty() && address.front() == ' ') address.erase(0, 1);
    const bool off = address == "off";
    if (off) address.clear();
    if (!address.empty() && !address.starts_with("http://") && !address.starts_with("https://")) {
        reason = "The server's address starts with http:// or https://.";
        return false;
    }
    if (address.find_first_of(" \t\r\n") != std::string::npos) {
        reason = "The server's address holds a blank.";
        return false;
    }
    ScoreSharing.turnedOff = off ? 1 : 0;
    if (address != ScoreSharing.serverUrl) {
        ScoreSharing.serverUrl = address;
        ScoreSharing.boardKnown = 0;
        ScoreSharing.rowCount = 0;
        ScoreSharing.retryDelay = 0;
        ScoreSharing.retryAt = GetTickCount();
    }
    return true;
}

void QueueSharedScore(const std::vector<std::uint8_t>& replay)
{
    if (ScoreSharing.serverUrl.empty() || replay.empty() || replay.size() > static_cast<size_t>(MAX_QUEUED_BYTES)) return;
    Files().makeFolder(SCORE_QUEUE_FOLDER);
    // The tick count and a random number: names sort by age, never collide.
    const std::string name = Digits(GetTickCount(), 10, 10) + "-" + Digits(Files().randomNumber() & 0xffffffffull, 16, 8) + ".hsr";
    WriteFileSafely(QueuePath(name).c_str(), replay.data(), static_cast<long>(replay.size()));
    // Sent at the next tick, not after a failure's wait.
    ScoreSharing.retryAt = GetTickCount();
}

std::vector<std::string> QueuedScores()
{
    std::vector<std::string> names, queued;
    if (Files().listFolder(SCORE_QUEUE_FOLDER, names) != 0) return queued;
    for (const std::string& name : names)
        if (name.size() > 4 && name.ends_with(".hsr")) queued.push_back(name);
    return queued;
}

void FetchSharedBoard()
{
    if (ScoreSharing.serverUrl.empty() || ScoreSharing.fetching != 0) return;
    ScoreSharing.fetching = Net().send({"GET", ScoreSharing.serverUrl + "/api/v1/scores?board=all&limit=10", "", ""});
}

void FetchRankedDeal()
{
    if (ScoreSharing.serverUrl.empty() || ScoreSharing.dealing != 0) return;
    ScoreSharing.dealReady = 0;
    ScoreSharing.dealing = Net().send({"GET", ScoreSharing.serverUrl + "/api/v1/deal", "", ""});
}

void ProbeHomeServer(const std::string& origin)
{
    if (origin.empty() || ScoreSharing.probing != 0) return;
    ScoreSharing.probeOrigin = origin;
    ScoreSharing.probing = Net().send({"GET", origin + "/healthz", "", ""});
}

void PumpScoreSharing(HWND window)
{
    DWORD now = GetTickCount();
    NetReply reply;
    bool boardCame = false;
    while (Net().poll(reply)) {
        if (reply.id != 0 && reply.id == ScoreSharing.sending) {
            Submitted(reply, now);
        } else if (reply.id != 0 && reply.id == ScoreSharing.dealing) {
            ScoreSharing.dealing = 0;
            JsonValue deal;
            const bool read = ParseJson(reply.body, deal);
            const long long* seed = read ? JsonInteger(deal, "seed") : nullptr;
            const std::string* ticket = read ? JsonString(deal, "ticket") : nullptr;
            if (reply.status == 200 && seed != nullptr && ticket != nullptr && *seed >= 0 && *seed <= 65535) {
                ScoreSharing.dealSeed = static_cast<std::uint16_t>(*seed);
                ScoreSharing.dealTicket = ticket->substr(0, 256);
                ScoreSharing.dealReady = 1;
            } else {
                ScoreSharing.lastProblem =
                    reply.status == 0 ? reply.error : "the server gave no deal (" + std::to_string(reply.status) + ")";
                ScoreSharing.dealReady = -1;
            }
        } else if (reply.id != 0 && reply.id == ScoreSharing.probing) {
            ScoreSharing.probing = 0;
            std::string reason;
            JsonValue health;
            const std::string* status = ParseJson(reply.body, health) ? JsonString(health, "status") : nullptr;
            bool server = reply.status == 200 && status != nullptr && *status == "ok";
            if (server && ScoreSharing.serverUrl.empty() && ScoreSharing.turnedOff == 0 &&
                SetSharingServer(ScoreSharing.probeOrigin, reason))
                ScoreSharing.adopted = 1;
        } else if (reply.id != 0 && reply.id == ScoreSharing.fetching) {
            ScoreSharing.fetching = 0;
            if (reply.status == 200) {
                TakeBoard(reply.body);
                boardCame = true;
            }
        }
    }
    if (boardCame && window && ScoreSharing.showShared) InvalidateRect(window, nullptr, FALSE);
    if (ScoreSharing.serverUrl.empty() || ScoreSharing.sending != 0 || !Due(now, ScoreSharing.retryAt)) return;
    std::vector<std::string> queued = QueuedScores();
    if (queued.empty()) return;
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(QueuePath(queued.front()).c_str(), bytes, MAX_QUEUED_BYTES)) {
        // A file no one can read would stop the queue: it goes.
        Files().remove(QueuePath(queued.front()).c_str());
        return;
    }
    ScoreSharing.sending = Net().send(
        {"POST", ScoreSharing.serverUrl + "/api/v1/scores", std::string(bytes.begin(), bytes.end()), "application/octet-stream"});
    if (ScoreSharing.sending != 0) ScoreSharing.sendingFile = queued.front();
}
