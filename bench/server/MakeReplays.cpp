// Makes COUNT distinct replays of real games for the server's benchmarks:
// twenty games played and recorded in the headless backend (with --long,
// ten-minute games at level 10 by a careful player; otherwise the random
// player's short ones), each written under many player names, so that every
// file is a different replay to verify.
//   handstack_make_replays --count N --out DIR [--long 1]
#include "bench/replay/LongGame.h"
#include "tests/server/RecordedGames.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    int count = 1000;
    bool longGames = false;
    std::string out = ".";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--count") count = std::stoi(argv[i + 1]);
        if (key == "--out") out = argv[i + 1];
        if (key == "--long") longGames = std::string(argv[i + 1]) == "1";
    }
    std::filesystem::create_directories(out);
    std::vector<Replay> games;
    for (int g = 0; g < 20 && g < count; ++g) {
        Replay replay;
        // Ten minutes of live ticks at level 10, whose timer fires every 55 ms.
        if (longGames && !RecordLongGame(600000 / 55, 20000 + 1000 * g, 400, replay)) {
            std::fprintf(stderr, "no game lasted ten minutes\n");
            return 1;
        }
        games.push_back(longGames ? replay : RecordedGame(1798200000 + 97 * g, 100 + g));
    }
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
