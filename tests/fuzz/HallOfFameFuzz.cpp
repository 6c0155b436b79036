// libFuzzer target: arbitrary bytes as the Hall of Fame file; the table loads,
// takes a score, is drawn, saves (or survives a failing save) and loads back
// unchanged.
#include "tests/fuzz/HallOfFameRoundTrip.h"
#include "tests/support/GameHarness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// One run of the game for the whole fuzzing session, to draw the Top 10 panel
// in. It is never destroyed (the session ends by exit); its directory goes.
GameHarness* game;

void RemoveGameDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(game->Directory(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The checks use the memory file system; the fuzzer's own relative paths
    // (its corpus, its program for -fork) need the directory it started in.
    const std::filesystem::path started = std::filesystem::current_path();
    game = new GameHarness();
    std::filesystem::current_path(started);
    std::atexit(RemoveGameDirectory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = CheckHallOfFameInput(data, size, game->Window());
    if (!fault.empty()) {
        std::fprintf(stderr, "HALL OF FAME FAULT: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
