// A game's luck against an air combat series of 10,000,000 runs, by turns in
// one run, and the ratio of the two: a log of 1,000 events read, its figures
// worked out exactly and told as JSON, as quellstone-sim would but for the output.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "air_combat.h"
#include "bench_main.h"
#include "bench_times.h"
#include "bombardment.h"
#include "game_log.h"
#include "luck.h"
#include "played_events.h"

namespace quellstone {
namespace {

constexpr std::int32_t kRuns = 10'000'000;
constexpr std::uint32_t kSeed = 20'240'607;
constexpr int kEvents = 1'000;
constexpr double kTarget = 3.0;

// Half air combats of random settings, half raids on rows of random factors,
// factories and interception or on the rows given, taking turns as in the log
// of a long game, each played once with the engine's dice.
std::string logText(const std::optional<BombardmentTarget>& everyRow) {
  std::mt19937_64 chooser(39);
  LcgRandom dice(kSeed);
  std::vector<GameEvent> events;
  for (int e = 0; e < kEvents; ++e) {
    const bool mine = testing::pick(chooser, 2) == 0;
    if (e % 2 == 0) {
      events.push_back(
          testing::playedAirCombat(testing::randomAirCombatSettings(chooser), mine, dice));
      continue;
    }
    BombardmentSettings raid = kBombardmentDefaults;
    raid.targets = testing::randomTargets(chooser);
    if (everyRow) raid.targets.fill(*everyRow);
    events.push_back(testing::playedRaid(raid, mine, dice));
  }
  return report::gameLogText(events);
}

void registerLuck(const char* name, std::string log) {
  benchmark::RegisterBenchmark(name, [log](benchmark::State& state) {
    for (auto _ : state) {
      const report::LogReading reading = report::readGameLog(log);
      report::TextOut out;
      report::printAnswer(out, report::OutputFormat::json, *report::luckAnswer(reading.events));
      benchmark::DoNotOptimize(out.str().data());
    }
  })->Unit(benchmark::kMillisecond);
}

void printRatios(const TimesCollector& times) {
  std::printf("\nLuck CPU time / the air combat series' CPU time (medians):\n");
  for (const char* name : {"Luck/log1000", "Luck/log1000strongestRaids"}) {
    const std::optional<double> ratio = times.medianRatio(name, "Series/air");
    if (!ratio) continue;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%7.3f", *ratio);
    const double target = std::string(name) == "Luck/log1000" ? kTarget : 0;
    printVerdictLine(name, figure, *ratio, target, "", times.repetitions(name));
  }
}

}  // namespace
}  // namespace quellstone

int main(int argc, char** argv) {
  using namespace quellstone;
  return runBenchmarks(
      argc, argv,
      [] {
        benchmark::RegisterBenchmark("Series/air", [](benchmark::State& state) {
          for (auto _ : state) {
            AirCombatState series{kAirCombatDefaults, {}, {}};
            series.settings.runs = kRuns;
            LcgRandom random(kSeed);
            RunTestSeries(series, random);
            benchmark::DoNotOptimize(series.tallies);
          }
        })->Unit(benchmark::kMillisecond);
        registerLuck("Luck/log1000", logText(std::nullopt));
        registerLuck("Luck/log1000strongestRaids",
                     logText(BombardmentTarget{
                         .SF = kMaxStrategicFactors, .Intercepted = 0, .Fac = kMaxFactories}));
      },
      printRatios);
}
