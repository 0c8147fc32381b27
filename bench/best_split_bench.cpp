// The search for the best splits of a bombing force at its largest: ten rows
// with factories, every kind of row different (1 to 5 factories, rows 6 to 10
// intercepted), 15 SF on each as given, 150 in all. Ranked by the mean, by the
// chance of a total of at least its median for the split as given, and, for
// information, at the bound that the search takes longest at.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "bench_times.h"
#include "best_split_search.h"
#include "bombardment_distribution.h"

namespace quellstone {
namespace {

BombardmentSettings tenKindsOfRow() {
  BombardmentSettings settings = kBombardmentDefaults;
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    settings.targets[row] = {.SF = 15,
                             .Intercepted = row >= kTargetRows / 2 ? 1 : 0,
                             .Fac = static_cast<std::int32_t>(1 + row % 5)};
  }
  return settings;
}

std::int32_t medianTotal(const BombardmentSettings& settings) {
  return RunDistribution::ofRun(settings.targets, settings.allowFactoryDestruction)
      .total()
      .percentile(kMedian);
}

// The bound on the total that the search takes longest at, each timed once.
std::int32_t slowestTotal(const BombardmentSettings& settings) {
  std::int32_t slowest = 0;
  double longest = 0;
  for (std::int32_t k = 0; k <= mostAnySplitDestroys(settings, SplitFigure::total); ++k) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(findBestSplits(settings, {k, SplitFigure::total}));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (took.count() > longest) {
      longest = took.count();
      slowest = k;
    }
  }
  return slowest;
}

struct Timed {
  std::string name;
  SplitAim aim;
  double targetMs;  // 0: for information
};

void registerSearch(const BombardmentSettings& settings, const Timed& timed) {
  benchmark::RegisterBenchmark(timed.name.c_str(), [settings, timed](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(findBestSplits(settings, timed.aim));
  })->Unit(benchmark::kMillisecond);
}

void printVerdicts(const TimesCollector& times, const std::vector<Timed>& timed) {
  std::printf("\nMedian CPU time of the search:\n");
  for (const Timed& t : timed) {
    const double ms = times.median(t.name);  // in the benchmarks' unit
    if (ms == 0) continue;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%9.3f ms", ms);
    printVerdictLine(t.name, figure, ms, t.targetMs, " ms", times.repetitions(t.name));
  }
}

}  // namespace
}  // namespace quellstone

int main(int argc, char** argv) {
  using namespace quellstone;
  std::vector<Timed> timed;
  return runBenchmarks(
      argc, argv,
      [&timed] {
        const BombardmentSettings settings = tenKindsOfRow();
        const std::int32_t median = medianTotal(settings);
        const std::int32_t slowest = slowestTotal(settings);
        std::printf(
            "Ten kinds of row, 150 SF: the median total of the split as given is %d; the "
            "search takes longest at total:%d\n",
            median, slowest);
        timed = {
            {"BestSplit/mean", {}, 10},
            {"BestSplit/totalAtGivenMedian", {median, SplitFigure::total}, 1000},
            {"BestSplit/totalAtSlowestBound", {slowest, SplitFigure::total}, 0},
        };
        for (const Timed& t : timed) registerSearch(settings, t);
      },
      [&timed](const TimesCollector& times) { printVerdicts(times, timed); });
}
