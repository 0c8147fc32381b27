// Each series at the largest run count against the bare generator drawing as
// many dice, and the ratio of the two, measured in the same run; and the exact
// distribution of a bombardment run, worked out afresh at every change of a setting.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "air_combat.h"
#include "bench_main.h"
#include "bench_times.h"
#include "bombardment.h"
#include "bombardment_distribution.h"
#include "bombardment_fast.h"
#include "plain_dice.h"

namespace quellstone {
namespace {

constexpr std::int32_t kRuns = 10'000'000;
// Timed series, dice counts and the bare generator all start from this seed, so a count taken once
// holds for every timed repetition of the same series.
constexpr std::uint32_t kSeed = 20'240'607;

AirCombatSettings airCombatAt(AirCombatSettings settings) {
  settings.runs = kRuns;
  return settings;
}

// Only the bomber flag and the combat value leave the defaults; the run count is set last, by the
// same helper as for the other air workload.
AirCombatSettings twoFightersAtCvZero() {
  AirCombatSettings settings = kAirCombatDefaults;
  settings.activeBomber = 0;
  settings.combatValue = 0;
  return airCombatAt(settings);
}

// Built anew inside every timed iteration and every count, so no sums carry over from one series
// to the next; its small cost is part of the measured time.
BombardmentState bombardmentDefaults() {
  BombardmentState state;
  setDefaultTargets(state);
  state.Runs = kRuns;
  return state;
}

constexpr bool kAllowFactoryDestruction = true;  // checked by the window's defaults

// One series to time and the means to size its floor. Both functions build their own state and
// generator, so they can be called in any order and any number of times.
struct Workload {
  std::string name;
  double target;  // the largest ratio to the bare generator allowed; 0 for none
  std::function<void()> runSeries;
  std::function<std::uint64_t()> countDice;  // the plain path's dice for the same series
};

// The closures hold settings, kernel and series by value, because they run long after this
// function has returned. Only bombardmentOn refers to a local, and it is called nowhere but here.
std::vector<Workload> workloads() {
  const auto air = [](AirCombatSettings settings, double target, std::string name) {
    return Workload{std::move(name), target,
                    [settings] {
                      AirCombatState state{settings, {}, {}};
                      LcgRandom random(kSeed);
                      RunTestSeries(state, random);
                      benchmark::DoNotOptimize(state.tallies);
                    },
                    [settings] {
                      AirCombatState state{settings, {}, {}};
                      LcgRandom random(kSeed);
                      // Wraps the seeded generator to count what the series draws; the count is
                      // read once the series has ended.
                      testing::PlainDice dice(random);
                      RunTestSeries(state, dice);
                      return dice.drawn();
                    }};
  };
  // The dice are counted through RunBombardment whatever series is given, so all the bombardment
  // workloads have the same count and are held against equal floors.
  const auto bombardment = [](std::function<void(BombardmentState&, LcgRandom&)> series,
                              double target, std::string name) {
    return Workload{std::move(name), target,
                    [series] {
                      BombardmentState state = bombardmentDefaults();
                      LcgRandom random(kSeed);
                      series(state, random);
                      benchmark::DoNotOptimize(state.BPdestr);
                      benchmark::DoNotOptimize(state.FacDestr);
                    },
                    [] {
                      BombardmentState state = bombardmentDefaults();
                      LcgRandom random(kSeed);
                      testing::PlainDice dice(random);
                      RunBombardment(state, dice, kAllowFactoryDestruction);
                      return dice.drawn();
                    }};
  };
  // A kernel that the dispatch may pass over, timed for information (no target).
  const auto bombardmentOn = [&bombardment](BombardmentKernel kernel, std::string name) {
    return bombardment(
        [kernel](BombardmentState& state, LcgRandom& random) {
          runBombardmentWith(kernel, state, random, kAllowFactoryDestruction);
        },
        0, std::move(name));
  };
  // A target of 2.0 lets a series take twice the bare generator's time for its dice; 0.5 demands
  // that it take no more than half of it.
  std::vector<Workload> all{
      air(airCombatAt(kAirCombatDefaults), 2.0, "AirCombat/defaults"),
      air(twoFightersAtCvZero(), 2.0, "AirCombat/twoFightersCv0"),
      bombardment(
          [](BombardmentState& state, LcgRandom& random) {
            RunBombardment(state, random, kAllowFactoryDestruction);
          },
          0.5, "Bombardment/defaults"),
      bombardmentOn(BombardmentKernel::Lanes, "Bombardment/defaultsLanesKernel"),
      bombardmentOn(BombardmentKernel::Steps, "Bombardment/defaultsStepsKernel"),
  };
  return all;
}

// The floor: every die one dependent step of the generator, through the
// engine's own DieRoll, summed so that nothing is optimised away.
void bareGenerator(benchmark::State& state, std::uint64_t dice) {
  for (auto _ : state) {
    // Seeded inside the loop, so that each iteration draws the same sequence.
    LcgRandom random(kSeed);
    std::uint64_t sum = 0;
    for (std::uint64_t die = 0; die < dice; ++die)
      sum += static_cast<std::uint32_t>(random.DieRoll(10));
    benchmark::DoNotOptimize(sum);
  }
}

// The dice of one iteration are multiplied by the iterations and divided by the time, then
// inverted to give seconds per die: 200,000,000 dice in an iteration of 1 s show as 5 ns.
benchmark::Counter timePerDie(std::uint64_t dice) {
  return benchmark::Counter(
      static_cast<double>(dice),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The joint distribution over the ten rows and the total drawn from it.
void exactDistribution(benchmark::State& state,
                       const std::array<BombardmentTarget, kTargetRows>& targets) {
  for (auto _ : state) {
    const RunDistribution run = RunDistribution::ofRun(targets, kAllowFactoryDestruction);
    FigureDistribution total = run.total();
    benchmark::DoNotOptimize(total);
  }
}

// Every row at 25 factors and 5 factories: the most values a run can reach.
std::array<BombardmentTarget, kTargetRows> strongestTargets() {
  std::array<BombardmentTarget, kTargetRows> targets{};
  targets.fill({.SF = kMaxStrategicFactors, .Intercepted = 0, .Fac = kMaxFactories});
  return targets;
}

// Registration and report both take the name from here; if they differed, the lookup would find no
// times and the ratio's line would be dropped.
std::string generatorName(const Workload& workload) { return "Generator/" + workload.name; }

void printRatios(const std::vector<Workload>& all, const TimesCollector& times) {
  std::printf("\nSeries CPU time / bare generator CPU time for the same dice (medians):\n");
  for (const Workload& workload : all) {
    // Both medians are in the unit their benchmark was registered with, so the two must share one
    // for the quotient to be a plain ratio.
    const std::optional<double> ratio = times.medianRatio(workload.name, generatorName(workload));
    // Nothing to compare when a benchmark filter left out either of the pair.
    if (!ratio) continue;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%6.3f", *ratio);
    printVerdictLine(workload.name, figure, *ratio, workload.target, "",
                     times.repetitions(workload.name));
  }
}

}  // namespace
}  // namespace quellstone

int main(int argc, char** argv) {
  using namespace quellstone;
  // Must outlive the run and stay unchanged: the registered benchmarks refer to its elements, and
  // the report reads it afterwards.
  const std::vector<Workload> all = workloads();
  return runBenchmarks(
      argc, argv,
      [&all] {
        for (const Workload& workload : all) {
          // Plays a whole series, untimed, before any benchmark starts, and does so even for
          // workloads that a filter then leaves out.
          const std::uint64_t dice = workload.countDice();
          std::printf("%-34s %llu dice\n", workload.name.c_str(),
                      static_cast<unsigned long long>(dice));
          // The workload is captured by reference, as it lives in main's vector, but the count by
          // value, as it ends with this pass of the loop.
          benchmark::RegisterBenchmark(workload.name.c_str(), [&workload,
                                                               dice](benchmark::State& state) {
            for (auto _ : state) workload.runSeries();
            state.counters["per_die"] = timePerDie(dice);
          })->Unit(benchmark::kMillisecond);
          benchmark::RegisterBenchmark(generatorName(workload).c_str(),
                                       [dice](benchmark::State& state) {
                                         bareGenerator(state, dice);
                                         state.counters["per_die"] = timePerDie(dice);
                                       })
              ->Unit(benchmark::kMillisecond);
        }
        // The trailing argument is handed on to exactDistribution at each call. The two
        // distributions have no floor or target, so they appear in the console report alone.
        benchmark::RegisterBenchmark("Distribution/defaults", exactDistribution,
                                     kBombardmentDefaults.targets)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Distribution/strongest", exactDistribution,
                                     strongestTargets())
            ->Unit(benchmark::kMicrosecond);
      },
      [&all](const TimesCollector& times) { printRatios(all, times); });
}
