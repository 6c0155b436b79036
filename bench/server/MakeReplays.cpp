// Makes COUNT distinct replays of real games for the server's benchmarks:
// twenty games played and recorded in the headless backend, each written
// under many player names (every file a different replay to verify).
//   handstack_make_replays --count N --out DIR
#include "tests/server/RecordedGames.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    int count = 1000;
    std::string out = ".";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--count") count = std::stoi(argv[i + 1]);
        if (key == "--out") out = argv[i + 1];
    }
    std::filesystem::create_directories(out);
    std::vector<Replay> games;
    for (int g = 0; g < 20 && g < count; ++g) games.push_back(RecordedGame(1798200000 + 97 * g, 100 + g));
    for (int i = 0; i < count; ++i) {
        Replay replay = games[i % games.size()];
        replay.name = "P" + std::to_string(i);
        std::string bytes = ReplayBytes(replay);
        char name[32];
        std::snprintf(name, sizeof name, "/%06d.hsr", i);
        std::ofstream file(out + name, std::ios::binary);
        if (!(file << bytes)) {
            std::fprintf(stderr, "cannot write %s%s\n", out.c_str(), name);
            return 1;
        }
    }
    std::printf("%d replays of %zu games in %s\n", count, games.size(), out.c_str());
    return 0;
}
