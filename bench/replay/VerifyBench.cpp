// What checking a score costs: the headless verification of a recorded
// ten-minute game at level 10 (the shared Hall of Fame runs one for every
// score it is sent), and reading its file. Writes the replay to
// $HANDSTACK_BENCH_REPLAY when set, for `handstack --verify` by hand.
#include "bench/replay/LongGame.h"
#include "replay/Verify.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Ten minutes of live ticks at level 10, whose timer fires every 55 ms.
constexpr std::uint32_t TEN_MINUTES_OF_TICKS = 600000 / 55;

const std::vector<std::uint8_t>& LongGameBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        Replay replay;
        if (!RecordLongGame(TEN_MINUTES_OF_TICKS, 20000, 400, replay)) {
            std::fprintf(stderr, "no game lasted ten minutes\n");
            std::exit(1);
        }
        std::vector<std::uint8_t> written = WriteReplay(replay);
        std::fprintf(stderr,
                     "the game: %u ticks (%.1f min at 55 ms), %zu events, score %d, %zu bytes\n",
                     replay.ticks,
                     replay.ticks * 0.055 / 60,
                     replay.events.size(),
                     replay.score,
                     written.size());
        if (const char* path = std::getenv("HANDSTACK_BENCH_REPLAY")) {
            if (FILE* file = std::fopen(path, "wb")) {
                std::fwrite(written.data(), 1, written.size(), file);
                std::fclose(file);
            }
        }
        return written;
    }();
    return bytes;
}

void VerifyTenMinuteLevelTenGame(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = LongGameBytes();
    Replay replay;
    std::string reason;
    ReadReplay(bytes.data(), bytes.size(), replay, reason);
    for (auto _ : state) {
        const ReplayVerdict verdict = VerifyReplay(replay);
        if (verdict.outcome != ReplayVerdict::Matches) {
            state.SkipWithError(verdict.reason.c_str());
            break;
        }
        benchmark::DoNotOptimize(verdict.score);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["ticks"] = replay.ticks;
}
BENCHMARK(VerifyTenMinuteLevelTenGame)->Unit(benchmark::kMillisecond);

void ReadTenMinuteReplay(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = LongGameBytes();
    for (auto _ : state) {
        Replay replay;
        std::string reason;
        benchmark::DoNotOptimize(ReadReplay(bytes.data(), bytes.size(), replay, reason));
    }
}
BENCHMARK(ReadTenMinuteReplay)->Unit(benchmark::kMicrosecond);

}  // namespace
