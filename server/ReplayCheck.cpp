// The server's one door to the game's replay reader and headless verifier.
// FIXME: wired to the replay library once it is on main; until then every
// replay is refused as unreadable.
#include "server/ReplayCheck.h"

#include <cstdio>
#include <mutex>

namespace server {
namespace {
// The engine is one global game: one check at a time.
std::mutex engineMutex;
}  // namespace

CheckedReplay CheckReplay(std::span<const std::uint8_t> bytes)
{
    std::lock_guard lock(engineMutex);
    CheckedReplay checked;
    checked.verdict = CheckedReplay::UNREADABLE;
    checked.reason = bytes.empty() ? "empty" : "this server has no replay reader yet";
    return checked;
}

int DailySeed(const std::string& date)
{
    return static_cast<int>(std::hash<std::string>{}(date)&0xffff);
}

std::string DealCode(int seed)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", seed & 0xffff);
    return text;
}

}  // namespace server
