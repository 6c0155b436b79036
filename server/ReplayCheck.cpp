// The server's one door to the game's replay reader and headless verifier
// (replay/): the file read, its game played again on the engine, and what the
// server needs to know of it.
#include "server/ReplayCheck.h"

#include "replay/DealCode.h"
#include "replay/Replay.h"
#include "replay/Verify.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace server {
namespace {

// The engine is one global game: one replay played at a time.
std::mutex engineMutex;

// The longest game the server plays again: about a second of the engine's
// time, some 60 hours of play at the slowest pace. What the format allows
// (weeks of play) would hold the engine for minutes.
constexpr std::uint32_t MAX_VERIFIED_TICKS = 4'000'000;

std::string DateText(std::uint32_t yyyymmdd)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
    return text;
}

}  // namespace

CheckedReplay CheckReplay(std::span<const std::uint8_t> bytes)
{
    CheckedReplay checked;
    Replay replay;
    if (!ReadReplay(bytes.data(), bytes.size(), replay, checked.reason)) {
        checked.verdict = CheckedReplay::UNREADABLE;
        return checked;
    }
    if (replay.ticks > MAX_VERIFIED_TICKS) {
        checked.verdict = CheckedReplay::UNREADABLE;
        checked.reason = "the game is longer (" + std::to_string(replay.ticks) + " ticks) than this server plays again (" +
                         std::to_string(MAX_VERIFIED_TICKS) + ")";
        return checked;
    }
    ReplayVerdict verdict;
    {
        std::lock_guard lock(engineMutex);
        verdict = VerifyReplay(replay);
    }
    checked.verdict = verdict.outcome == ReplayVerdict::Matches    ? CheckedReplay::ACCEPTED
                      : verdict.outcome == ReplayVerdict::Mismatch ? CheckedReplay::MISMATCH
                                                                   : CheckedReplay::UNREADABLE;
    checked.reason = verdict.reason;
    checked.name = replay.name;
    checked.score = verdict.score;
    checked.level = verdict.level;
    checked.hands = verdict.hands;
    // The claimed time shown, but never more than one second a tick: the
    // replayed ticks bound how long the game can have lasted while running.
    checked.elapsedSeconds = std::min<std::int64_t>(replay.elapsedSeconds, verdict.ticks);
    checked.seed = replay.seed;
    checked.deal = DealCodeOf(replay.seed);
    if (replay.daily) checked.dailyDate = DateText(replay.dailyDate);
    checked.ticket.assign(replay.ticket.begin(), replay.ticket.end());
    return checked;
}

int DailySeed(const std::string& date)
{
    if (date.size() != 10) return -1;
    std::uint32_t yyyymmdd = 0;
    for (char c : date) {
        if (c == '-') continue;
        if (c < '0' || c > '9') return -1;
        yyyymmdd = yyyymmdd * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (!IsUtcDate(yyyymmdd)) return -1;
    return ::DailySeed(yyyymmdd);
}

std::string DealCode(int seed)
{
    return DealCodeOf(static_cast<std::uint16_t>(seed));
}

}  // namespace server
