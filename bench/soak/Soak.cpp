// The soak: an automatic player plays many games, from different seeds at
// every start level, in one run of the program in the headless backend; the
// game's rules are checked after every move and landing, every game's replay
// is verified without a window to the score the game made with its drawing,
// and the outcomes and the memory the run holds are printed at the end.
//   handstack_soak [--games N] [--seed S]   (N games in all, spread over levels 1..10)
#include "bench/soak/SoakPlayer.h"
#include "engine/Scoring.h"
#include "halloffame/HallOfFame.h"
#include "platform/Platform.h"
#include "replay/Recording.h"
#include "replay/Verify.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ModalScript.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

struct Options {
    int games = 200;
    unsigned seed = 1;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc)
            options.games = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else
            return false;
    }
    return options.games > 0;
}

long Percentile(std::vector<long> values, int percent)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) * static_cast<std::size_t>(percent) / 100];
}

void PrintTable(const std::vector<GameOutcome>& outcomes)
{
    std::printf("\n| start | games | cards/game | %s | %s | %s | %s | level reached min/mean/max | score min / median / p90 / max |\n",
                HAND_NAMES[0],
                HAND_NAMES[1],
                HAND_NAMES[2],
                HAND_NAMES[3]);
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (int level = 0; level <= MAX_LEVEL; ++level) {
        std::vector<long> scores;
        long cards = 0, hands[HAND_KINDS] = {};
        int low = MAX_LEVEL + 1, high = 0;
        double levelSum = 0;
        for (const GameOutcome& o : outcomes) {
            if (level != 0 && o.startLevel != level) continue;
            scores.push_back(o.score);
            cards += o.cards;
            for (int k = 0; k < HAND_KINDS; ++k) hands[k] += o.hands[k];
            low = std::min(low, o.endLevel);
            high = std::max(high, o.endLevel);
            levelSum += o.endLevel;
        }
        if (scores.empty()) continue;
        const double games = static_cast<double>(scores.size());
        std::printf("| %s | %zu | %.1f | %ld | %ld | %ld | %ld | %d / %.2f / %d | %ld / %ld / %ld / %ld |\n",
                    level == 0 ? "all" : std::to_string(level).c_str(),
                    scores.size(),
                    cards / games,
                    hands[0],
                    hands[1],
                    hands[2],
                    hands[3],
                    low,
                    levelSum / games,
                    high,
                    Percentile(scores, 0),
                    Percentile(scores, 50),
                    Percentile(scores, 90),
                    Percentile(scores, 100));
    }
    int reached[MAX_LEVEL + 1] = {};
    for (const GameOutcome& o : outcomes) ++reached[o.endLevel];
    std::printf("\nlevel at the end of the game:");
    for (int level = 1; level <= MAX_LEVEL; ++level) std::printf(" %d:%d", level, reached[level]);
    std::printf("\n");
}

// Answers the boxes that open during a game: the Hall of Fame gets a name;
// any other box is unexpected in a soak and is noted. Each is then OK'd.
class BoxAnswers {
public:
    BoxAnswers()
    {
        script.WhenDone([this] { Answer(); });
    }
    int Entries() const { return entries; }
    const std::string& Unexpected() const { return unexpected; }

private:
    void Answer()
    {
        if (script.NewBox()) waits = 0;
        if (++waits > 50) {
            std::fprintf(stderr, "soak: a box does not close\n");
            std::exit(1);
        }
        if (waits == 1) {
            const std::string caption = CurrentBox().caption;
            if (caption == "Hall Of Fame") {
                ++entries;
                Type("Soak");  // the focus is in the name field
            } else if (unexpected.empty()) {
                unexpected = caption;
            }
        }
        PressEnter();
    }
    ModalScript script;
    int waits = 0;  // on the box open now
    int entries = 0;
    std::string unexpected;
};

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--games N] [--seed S]\n", argv[0]);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    GameHarness game;
    BoxAnswers boxes;
    SoakPlayer player(options.seed);
    // Written in full before the first game, so that the table's own pages
    // do not show as the program's growth.
    std::vector<GameOutcome> outcomes(static_cast<std::size_t>(options.games));
    const int early = std::min(1000, std::max(1, options.games / 10));
    double verifySeconds = 0;
    std::size_t replayBytes = 0;
    long earlyRss = 0;
    for (int i = 0; i < options.games; ++i) {
        GameOutcome outcome;
        const int startLevel = 1 + i % MAX_LEVEL;
        if (!player.PlayGame(game, startLevel, outcome)) {
            std::fprintf(
                stderr, "soak: game %d (start level %d, %d cards in): %s\n", i + 1, startLevel, outcome.cards, player.Fault().c_str());
            return 1;
        }
        // The same game told again by its replay, with no window and no
        // drawing: the engine reads no pixel back, so it ends the same.
        const auto verifyStart = std::chrono::steady_clock::now();
        const std::vector<std::uint8_t> bytes = WriteReplay(ReplayRecording.last);
        const ReplayVerdict verdict = VerifyReplayBytes(bytes.data(), bytes.size());
        verifySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - verifyStart).count();
        replayBytes = std::max(replayBytes, bytes.size());
        if (ReplayRecording.lastKept != 1 || verdict.outcome != ReplayVerdict::Matches || verdict.score != outcome.score) {
            std::fprintf(stderr,
                         "soak: game %d (start level %d, score %ld): its replay does not verify: %s (%s)\n",
                         i + 1,
                         startLevel,
                         outcome.score,
                         verdict.reason.c_str(),
                         VerdictLine(verdict).c_str());
            return 1;
        }
        ReplayRecording.lastKept = 0;
        outcomes[static_cast<std::size_t>(i)] = outcome;
        if (i + 1 == early) earlyRss = ResidentKilobytes();
        if ((i + 1) % 1000 == 0) std::fprintf(stderr, "soak: %d games, RSS %ld kB\n", i + 1, ResidentKilobytes());
    }
    const long lastRss = ResidentKilobytes();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soak: %d games in %.1f s (%.2f ms a game), no rule broken\n", options.games, seconds, 1000.0 * seconds / options.games);
    std::printf("Hall of Fame entries: %d; best score in the table: %ld (%.15s)\n",
                boxes.Entries(),
                static_cast<long>(HallOfFame[0].score),
                HallOfFame[0].name);
    std::printf("replays: every game's verified to its score without a window, %.3f ms a game; the longest file %zu bytes\n",
                1000.0 * verifySeconds / options.games,
                replayBytes);
    PrintTable(outcomes);
    std::printf("\nmemory: RSS %ld kB after the first %d games, %ld kB after all %d\n", earlyRss, early, lastRss, options.games);
    if (!boxes.Unexpected().empty()) {
        std::fprintf(stderr, "soak: an unexpected box opened: \"%s\"\n", boxes.Unexpected().c_str());
        return 1;
    }
    // The program must hold no more after thousands of games than after the
    // first: allow the allocator some slack, not a leak per game.
    if (options.games >= 1000 && lastRss > earlyRss + 2048) {
        std::fprintf(stderr, "soak: memory grew from %ld kB to %ld kB\n", earlyRss, lastRss);
        return 1;
    }
    return 0;
}
