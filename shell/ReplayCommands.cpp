// The replays' and deals' commands: watch the last game, control the replay
// shown, start a deal by its code or the day's deal.
#include "shell/ReplayCommands.h"

#include "engine/GameState.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "replay/DealCode.h"
#include "replay/Recording.h"
#include "replay/Watch.h"
#include "resources/ResourceIds.h"
#include "shell/Commands.h"
#include "shell/ReplayDialogs.h"
#include "shell/Settings.h"
#include "shell/SharingCommands.h"
#include "sharing/ScoreSharing.h"

#include <cerrno>
#include <cstring>
#include <vector>
#include <string>

void StartDeal(HWND window, std::uint16_t seed, bool daily, std::uint32_t dailyDate)
{
    if (ReplayWatch.playing) StopWatching(window);
    RequestDeal(seed, daily, dailyDate);
    StartGame(window);
}

void StartDailyDeal(HWND window)
{
    const std::uint32_t today = UtcDateOf(GetCalendarSeconds());
    StartDeal(window, DailySeed(today), true, today);
}

void OnReplayCommand(HWND window, UINT commandId)
{
    switch (commandId) {
    case IDM_REPLAY_LAST:
        if (ReplayRecording.lastKept == 1)
            WatchReplay(window, ReplayRecording.last);
        else
            MessageBox(window, "No game has ended yet.", "Watch Last Game", MB_OK);
        break;
    case IDM_REPLAY_PAUSE:
        if (ReplayWatch.playing) PauseWatching(window);
        break;
    case IDM_REPLAY_SPEED1:
    case IDM_REPLAY_SPEED2:
    case IDM_REPLAY_SPEED4:
        SetWatchSpeed(window, WATCH_SPEEDS[commandId - IDM_REPLAY_SPEED1]);
        break;
    case IDM_REPLAY_STOP:
        StopWatching(window);
        break;
    case IDM_REPLAY_ROW:
        AskTopTenRowToWatch(window);
        break;
    case IDM_REPLAY_OPEN:
        AskReplayToOpen(window);
        break;
    case IDM_REPLAY_SAVE:
        AskWhereToSaveLastGame(window);
        break;
    case IDM_DEAL_START:
        AskDealCode(window);
        break;
    case IDM_DEAL_DAILY:
        StartDailyDeal(window);
        break;
    default:
        break;
    }
}

bool LoadReplayFile(const char* path, Replay& replay, std::string& reason)
{
    std::vector<unsigned char> bytes;
    errno = 0;
    if (!ReadWholeFile(path, bytes, static_cast<long>(REPLAY_MAX_BYTES))) {
        reason = errno == 0 ? "longer than a replay may be" : std::strerror(errno);
        return false;
    }
    return ReadReplay(bytes.data(), bytes.size(), replay, reason);
}

void WatchReplayFile(HWND window, const char* path)
{
    Replay replay;
    std::string reason;
    if (LoadReplayFile(path, replay, reason)) {
        WatchReplay(window, replay);
        return;
    }
    // The file's name without its folders, so that the line stays short.
    std::string name = path;
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::string text = "\"" + name + "\" cannot be watched: " + reason;
    MessageBox(window, text.c_str(), "Open Replay", MB_OK);
}

void RunStartCommand(HWND window, LPCSTR commandLine)
{
    if (commandLine == nullptr) return;
    std::string line = commandLine;
    // "--server URL" first: sharing turned on for the run, then what to start.
    if (line.rfind("--server ", 0) == 0) {
        const size_t end = line.find(' ', 9);
        std::string reason;
        if (!ChooseSharingServer(window, line.substr(9, end == std::string::npos ? std::string::npos : end - 9), reason))
            MessageBox(window, reason.c_str(), "Share Scores", MB_OK);
        SaveSettingsIfChanged();
        line = end == std::string::npos ? "" : line.substr(end + 1);
    }
    // "--home-server ORIGIN" (the page): share with the server the page came
    // from, if it is one and no other address is chosen.
    if (line.rfind("--home-server ", 0) == 0) {
        const size_t end = line.find(' ', 14);
        ProbeHomeServer(line.substr(14, end == std::string::npos ? std::string::npos : end - 14));
        line = end == std::string::npos ? "" : line.substr(end + 1);
    }
    if (line == "--daily") {
        StartDailyDeal(window);
    } else if (line.rfind("--deal ", 0) == 0) {
        std::uint16_t seed = 0;
        std::string reason;
        if (ParseDealCode(line.substr(std::strlen("--deal ")), seed, reason)) StartDeal(window, seed);
    } else if (line.rfind("--replay ", 0) == 0) {
        WatchReplayFile(window, line.c_str() + std::strlen("--replay "));
    }
}
