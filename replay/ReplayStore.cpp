// The replays folder through the platform's file service: each replay written
// whole to a fresh file and renamed into place, the index likewise.
#include "replay/ReplayStore.h"

#include "halloffame/HallOfFame.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "replay/DealCode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

constexpr long INDEX_LIMIT = 64 * 1024;
constexpr int NAME_TRIES = 100;

std::string InFolder(const std::string& file)
{
    return std::string(REPLAY_FOLDER) + "/" + file;
}

bool Exists(const std::string& path)
{
    const int file = Files().openRead(path.c_str());
    if (file < 0) return false;
    Files().close(file);
    return true;
}

std::string RowName(const HallOfFameEntry& row)
{
    return std::string(row.name, strnlen(row.name, HALL_OF_FAME_NAME_SIZE));
}

bool WriteLinks(const std::vector<ReplayLink>& links)
{
    std::string text;
    for (const ReplayLink& link : links) text += std::to_string(link.score) + "\t" + link.name + "\t" + link.file + "\n";
    return WriteFileSafely(REPLAY_INDEX, text.data(), static_cast<long>(text.size()));
}

// For each row of the table, the index of its link in links (-1 for none).
std::vector<int> MatchRows(const std::vector<ReplayLink>& links)
{
    std::vector<int> matched(HALL_OF_FAME_ROWS, -1);
    std::vector<bool> taken(links.size(), false);
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) {
        const std::string name = RowName(HallOfFame[row]);
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (taken[i] || links[i].score != HallOfFame[row].score || links[i].name != name) continue;
            taken[i] = true;
            matched[static_cast<std::size_t>(row)] = static_cast<int>(i);
            break;
        }
    }
    return matched;
}

bool IsReplayName(const std::string& name)
{
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".hsr") == 0 && name.find(".tmp") == std::string::npos;
}

}  // namespace

std::string ReplayFileName(const Replay& replay)
{
    const std::int64_t seconds = replay.startedAt;
    const std::int64_t ofDay = ((seconds % 86400) + 86400) % 86400;
    char text[64];
    std::snprintf(text,
                  sizeof text,
                  "%08u-%02d%02d%02d-%s.hsr",
                  static_cast<unsigned>(UtcDateOf(seconds)),
                  static_cast<int>(ofDay / 3600),
                  static_cast<int>(ofDay / 60 % 60),
                  static_cast<int>(ofDay % 60),
                  DealCodeOf(replay.seed).c_str());
    return text;
}

std::vector<ReplayLink> ReadReplayLinks()
{
    std::vector<ReplayLink> links;
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(REPLAY_INDEX, bytes, INDEX_LIMIT)) return links;
    const std::string text(bytes.begin(), bytes.end());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // score TAB name TAB file; a line that is not one is passed over.
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos) continue;
        ReplayLink link;
        char* stop = nullptr;
        const std::string score = line.substr(0, first);
        link.score = static_cast<std::int32_t>(std::strtol(score.c_str(), &stop, 10));
        if (score.empty() || *stop != '\0') continue;
        link.name = line.substr(first + 1, second - first - 1);
        link.file = line.substr(second + 1);
        if (!IsReplayName(link.file) || link.file.find('/') != std::string::npos) continue;
        links.push_back(std::move(link));
    }
    return links;
}

std::vector<std::string> RowReplayFiles()
{
    const std::vector<ReplayLink> links = ReadReplayLinks();
    const std::vector<int> matched = MatchRows(links);
    std::vector<std::string> files(HALL_OF_FAME_ROWS);
    for (int row = 0; row < HALL_OF_FAME_ROWS; ++row) {
        const int i = matched[static_cast<std::size_t>(row)];
        if (i >= 0 && Exists(InFolder(links[static_cast<std::size_t>(i)].file)))
            files[static_cast<std::size_t>(row)] = InFolder(links[static_cast<std::size_t>(i)].file);
    }
    return files;
}

bool KeepReplay(const Replay& replay, bool entered, std::string* kept)
{
    const FileService& files = Files();
    if (files.makeFolder(REPLAY_FOLDER) != 0) return false;
    // Two games that began in one second with one deal get names of their own.
    const std::string base = ReplayFileName(replay);
    std::string name = base;
    for (int n = 2; Exists(InFolder(name)) && n <= NAME_TRIES; ++n)
        name = base.substr(0, base.size() - 4) + "-" + std::to_string(n) + ".hsr";
    const std::vector<std::uint8_t> bytes = WriteReplay(replay);
    if (!WriteFileSafely(InFolder(name).c_str(), bytes.data(), static_cast<long>(bytes.size()))) return false;
    if (kept != nullptr) *kept = name;

    // The links of the rows the table holds now, the new game's among them.
    std::vector<ReplayLink> links = ReadReplayLinks();
    const std::size_t before = links.size();
    if (entered) links.push_back(ReplayLink{replay.score, replay.name, name});
    const std::vector<int> matched = MatchRows(links);
    std::vector<ReplayLink> current;
    std::set<std::string> linked;
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (std::find(matched.begin(), matched.end(), static_cast<int>(i)) == matched.end()) continue;
        current.push_back(links[i]);
        linked.insert(links[i].file);
    }
    if (current.size() != before || entered) WriteLinks(current);

    // The newest games and the table's; the rest go.
    std::vector<std::string> names;
    if (files.listFolder(REPLAY_FOLDER, names) != 0) return true;
    std::vector<std::string> replays;
    for (const std::string& file : names)
        if (IsReplayName(file)) replays.push_back(file);
    std::sort(replays.begin(), replays.end());
    const std::size_t newest = replays.size() > REPLAYS_KEPT ? replays.size() - REPLAYS_KEPT : 0;
    for (std::size_t i = 0; i < newest; ++i)
        if (linked.count(replays[i]) == 0) files.remove(InFolder(replays[i]).c_str());
    return true;
}

void SaveFinishedReplay(HWND window, const Replay& replay, short entered)
{
    if (!KeepReplay(replay, entered == 1)) MessageBox(window, "Replay write failed.", "Error", MB_OK);
}
