// Importing the World Cup 2026 folder (104 matches, 48 squads of 26, stadiums, groups): reading
// the four files and making the three documents. The target is under 50 ms in a Release build.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/feed/Importer.h"

namespace {

const std::string kWorldCup = std::string(GOLMUNDO_OPEN_DATA) + "/worldcup-2026";

void ImportWorldCupFolder(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto data = feed::readOpenData(kWorldCup, error);
        auto tournament = data ? feed::importOpenData(*data, {}, error) : std::nullopt;
        if (!tournament) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(tournament->fixtures.size());
    }
}
BENCHMARK(ImportWorldCupFolder)->Unit(benchmark::kMillisecond);

// What the server adds per request of a moved day: the clocked documents of one moment.
void WorldCupAtAMoment(benchmark::State& state) {
    std::string error;
    auto data = feed::readOpenData(kWorldCup, error);
    auto tournament = data ? feed::importOpenData(*data, {}, error) : std::nullopt;
    if (!tournament) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto now = *feed::parseInstant("2026-07-04T20:00:00Z");
    for (auto _ : state) benchmark::DoNotOptimize(feed::fixturesAt(*tournament, feed::Moment{0, now}));
}
BENCHMARK(WorldCupAtAMoment)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
