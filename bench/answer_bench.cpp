// The answers told beside a series, each timed by turns against what it is
// compared with, and the ratio of the two: the last run of a 10,000,000-run
// series shown die by die against the series alone, and the what-if list of a
// setup against one exact-odds computation of the same setup.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "air_combat_odds.h"
#include "answering.h"
#include "bench_main.h"
#include "bench_times.h"
#include "bombardment_odds.h"
#include "what_if.h"

namespace quellstone {
namespace {

using report::Command;
using report::Request;

constexpr std::int32_t kRuns = 10'000'000;
constexpr std::uint32_t kSeed = 20'240'607;

Request seriesRequest(Command command) {
  Request request = report::requestOf(report::defaultSetup(command));
  request.setup.air.runs = kRuns;
  request.setup.bomb.runs = kRuns;
  request.setup.seed = kSeed;
  return request;
}

Request lastRunShown(Command command) {
  Request request = seriesRequest(command);
  request.show = report::RunChoice{report::RunChoice::Kind::number, kRuns, kNoTally, 0, 0};
  return request;
}

// The whole of what quellstone-sim does for the request, but for its output.
void answer(const Request& request) {
  report::TextOut out;
  report::printAnswer(out, request.format, *report::answerTo(request));
  benchmark::DoNotOptimize(out.str().data());
}

struct Comparison {
  std::string name;       // the answer's benchmark
  std::string reference;  // the benchmark it is compared with
  double target;          // the largest ratio allowed
};

const std::vector<Comparison> kComparisons{
    {"ShownRun/airLastRun", "Series/air", 1.5},
    {"ShownRun/bombLastRun", "Series/bomb", 1.5},
    {"WhatIf/air", "ExactOdds/air", 20},
    {"WhatIf/bomb", "ExactOdds/bomb", 20},
};

void registerExact(const std::string& name, std::function<void()> work) {
  benchmark::RegisterBenchmark(name.c_str(), [work](benchmark::State& state) {
    for (auto _ : state) work();
  })->Unit(benchmark::kMicrosecond);
}

// Every change of the list with its figures, before they are put in words.
void whatIfList(const report::Setup& setup) {
  const report::WhatIfFigures figures = report::whatIfFigures(setup);
  benchmark::DoNotOptimize(figures.lines.data());
}

void registerAnswer(const std::string& name, std::function<Request()> request) {
  benchmark::RegisterBenchmark(name.c_str(), [request](benchmark::State& state) {
    const Request asked = request();
    for (auto _ : state) answer(asked);
  })->Unit(benchmark::kMillisecond);
}

void printRatios(const TimesCollector& times) {
  std::printf("\nAnswer CPU time / compared CPU time (medians):\n");
  for (const Comparison& comparison : kComparisons) {
    const std::optional<double> ratio = times.medianRatio(comparison.name, comparison.reference);
    if (!ratio) continue;
    std::printf("  %-22s / %-14s %7.3f   %s   (%zu repetitions)\n", comparison.name.c_str(),
                comparison.reference.c_str(), *ratio,
                targetVerdict(*ratio, comparison.target).c_str(),
                times.repetitions(comparison.name));
  }
}

}  // namespace
}  // namespace quellstone

int main(int argc, char** argv) {
  using namespace quellstone;
  return runBenchmarks(
      argc, argv,
      [] {
        registerAnswer("Series/air", [] { return seriesRequest(Command::air); });
        registerAnswer("ShownRun/airLastRun", [] { return lastRunShown(Command::air); });
        registerAnswer("Series/bomb", [] { return seriesRequest(Command::bomb); });
        registerAnswer("ShownRun/bombLastRun", [] { return lastRunShown(Command::bomb); });
        const report::Setup air = report::defaultSetup(Command::air);
        const report::Setup bomb = report::defaultSetup(Command::bomb);
        registerExact("ExactOdds/air", [air] {
          const AirCombatOdds odds = exactAirCombatOdds(air.air);
          benchmark::DoNotOptimize(odds);
        });
        registerExact("WhatIf/air", [air] { whatIfList(air); });
        registerExact("ExactOdds/bomb", [bomb] {
          const auto odds =
              exactBombardmentOdds(bomb.bomb.targets, bomb.bomb.allowFactoryDestruction);
          benchmark::DoNotOptimize(odds);
        });
        registerExact("WhatIf/bomb", [bomb] { whatIfList(bomb); });
      },
      printRatios);
}
