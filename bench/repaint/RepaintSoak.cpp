// The long run of the rule that a full paint never changes what the player
// sees: seeded runs of the repaint checker, one fresh program each, with what
// they played and how fast the checks went printed at the end.
//   handstack_repaint_soak [--runs N] [--actions A] [--seed S] [--failures DIR]
#include "tests/support/RepaintCheck.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

struct Options {
    int runs = 100;
    int actions = 2000;
    unsigned seed = 1;
    std::string failures = std::filesystem::current_path().string();
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--runs") == 0 && more)
            options.runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--actions") == 0 && more)
            options.actions = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && more)
            options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--failures") == 0 && more)
            options.failures = argv[++i];
        else
            return false;
    }
    return options.runs > 0 && options.actions > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--runs N] [--actions A] [--seed S] [--failures DIR]\n", argv[0]);
        return 2;
    }
    // Absolute: each run plays in a directory of its own.
    options.failures = std::filesystem::absolute(options.failures).string();
    std::filesystem::create_directories(options.failures);
    RepaintTally tally;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options.runs; ++i) {
        RepaintRun run;
        run.seed = options.seed + static_cast<unsigned>(i);
        run.actions = options.actions;
        run.failureDir = options.failures;
        const std::string fault = PlayCheckingRepaints(run, tally);
        if (!fault.empty()) {
            std::printf("FAIL after %d runs: %s\n", i, fault.c_str());
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d runs of %d actions: %ld paints compared, all equal to the screen\n", options.runs, options.actions, tally.checks);
    std::printf("games %d (ended full %d, Hall of Fame names %d), aborts %d, pauses %d, option switches %d\n",
                tally.games,
                tally.gameOvers,
                tally.nameEntries,
                tally.aborts,
                tally.pauses,
                tally.optionSwitches);
    std::printf("hands: Royal Flush %d, Straight Flush %d, Straight %d, Full House %d; level rises %d\n",
                tally.hands[0],
                tally.hands[1],
                tally.hands[2],
                tally.hands[3],
                tally.levelRises);
    std::printf("%.1f s, %.0f checks a second\n", seconds, static_cast<double>(tally.checks) / seconds);
    return 0;
}
