// The replays folder through the platform's file service: each replay written
// whole to a fresh file and renamed into place, the index likewise, under its
// lock, so that two copies saving at once both keep their links.
#include "replay/ReplayStore.h"

#include "halloffame/HallOfFame.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "replay/DealCode.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <cstring>
#include <set>

namespace {

constexpr long INDEX_LIMIT = 64 * 1024;
constexpr int NAME_TRIES = 100;
constexpr int LOCK_TRIES = 20;  // the index replaced under a waiting copy that many times: give up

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

// Takes the index's lock: the index itself, made empty when missing, held
// from its reading to its replacement. A copy that waited while another put a
// new index in place takes the new one's lock. The open index, -1 when the
// lock cannot be had.
int LockIndex()
{
    const FileService& files = Files();
    for (int tries = 0; tries < LOCK_TRIES; ++tries) {
        int file = files.openWrite(REPLAY_INDEX);
        if (file < 0 && errno == ENOENT) file = files.createNew(REPLAY_INDEX, -1);
        if (file < 0) {
            if (errno == ENOENT || errno == EEXIST) continue;  // removed or made by another meanwhile
            return -1;
        }
        const int held = files.lock(file, REPLAY_INDEX, 1);
        if (held == 1) return file;
        files.close(file);
        if (held == 0) return -1;
    }
    return -1;
}

// Under the index's lock: the index read as it is now (another copy may have
// added to it), link added, the links of rows surely gone from the table
// dropped, the index written whole. A link whose row this copy does not hold
// scores above the table's last row: another copy entered it (its table not
// read here yet), so it stays; one at or below the last row was pushed out.
// linked receives the files the index names; false when it could not be
// locked or written (the index is then as it was).
bool UpdateIndex(const ReplayLink* link, std::set<std::string>& linked)
{
    // No index and nothing to link: nothing to drop either.
    if (link == nullptr && !Exists(REPLAY_INDEX)) return true;
    const int lock = LockIndex();
    if (lock < 0) return false;
    std::vector<ReplayLink> links = ReadReplayLinks();
    const std::size_t before = links.size();
    if (link != nullptr) links.push_back(*link);
    const std::vector<int> matched = MatchRows(links);
    const std::int32_t lowest = HallOfFame[HALL_OF_FAME_ROWS - 1].score;
    std::vector<ReplayLink> current;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const bool row = std::find(matched.begin(), matched.end(), static_cast<int>(i)) != matched.end();
        if (!row && links[i].score <= lowest) continue;
        current.push_back(links[i]);
        linked.insert(links[i].file);
    }
    const bool written = (current.size() == before && link == nullptr) || WriteLinks(current);
    Files().close(lock);
    return written;
}

// value's decimal digits after zeros up to width, as printf's "%08u" writes
// them (not printf itself: its formatting brings the C library's float code,
// 3 KB gzip, into the page).
std::string ZeroPadded(std::uint64_t value, std::size_t width)
{
    const std::string digits = std::to_string(value);
    return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

}  // namespace

std::string ReplayFileName(const Replay& replay)
{
    const std::int64_t seconds = replay.startedAt;
    const auto ofDay = static_cast<std::uint64_t>(((seconds % 86400) + 86400) % 86400);
    return ZeroPadded(UtcDateOf(seconds), 8) + "-" + ZeroPadded(ofDay / 3600, 2) + ZeroPadded(ofDay / 60 % 60, 2) +
           ZeroPadded(ofDay % 60, 2) + "-" + DealCodeOf(replay.seed) + ".hsr";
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

    std::set<std::string> linked;
    const ReplayLink link{replay.score, replay.name, name};
    const bool indexed = UpdateIndex(entered ? &link : nullptr, linked);
    if (!indexed) {
        // The links as they stand keep their files from the prune below.
        for (const ReplayLink& other : ReadReplayLinks()) linked.insert(other.file);
    }

    // The newest games and the table's; the rest go. A game another copy is
    // saving now is among the newest, whether its link is in yet or not.
    std::vector<std::string> names;
    if (files.listFolder(REPLAY_FOLDER, names) == 0) {
        std::vector<std::string> replays;
        for (const std::string& file : names)
            if (IsReplayName(file)) replays.push_back(file);
        std::sort(replays.begin(), replays.end());
        const std::size_t newest = replays.size() > REPLAYS_KEPT ? replays.size() - REPLAYS_KEPT : 0;
        for (std::size_t i = 0; i < newest; ++i)
            if (linked.count(replays[i]) == 0) files.remove(InFolder(replays[i]).c_str());
    }
    // A game of the table whose link could not be kept is said to have failed.
    return indexed || !entered;
}

void SaveFinishedReplay(HWND window, const Replay& replay, short entered)
{
    if (!KeepReplay(replay, entered == 1)) MessageBox(window, "Replay write failed.", "Error", MB_OK);
}
