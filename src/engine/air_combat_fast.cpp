#include "air_combat_fast.h"

#include <array>
#include <cstdint>

#include "air_combat.h"
#include "air_combat_chart.h"

// Why the tallies are exact: every roll draws two dice, whatever the roll
// point, and the chart gives for each roll point and dice total exactly what
// the rules do next. So walking the chart roll by roll replays the series draw
// for draw; only the bookkeeping differs.

namespace quellstone {
namespace {

// One entry per roll point and dice total, the total taken as the sum of the
// two DieRolls (0 .. 18).
struct WalkStep {
  std::uint64_t counts = 0;  // what the roll adds, one byte per counter in TallyIndex order
  const WalkStep* nextPoint = nullptr;  // the first entry of the roll point that comes next
  std::uint32_t endsRun = 0;            // 1 if the roll decides the run
};
using WalkChart = std::array<WalkStep, kRollPoints * kDiceTotals>;

std::uint64_t countsOf(const AirCombatChartStep& step) {
  std::uint64_t counts = 0;
  for (const TallyIndex counter : step.counters) {
    if (counter != kNoTally) counts += std::uint64_t{1} << (8 * counter);
  }
  return counts;
}

const WalkStep* firstEntryOf(const WalkChart& walk, RollPoint point) {
  return &walk[static_cast<std::size_t>(point) * kDiceTotals];
}

// Each entry points at the next roll point's entries, so that from one roll
// to the next the walk waits for a single load, not for index arithmetic.
void fillWalkChart(WalkChart& walk, const AirCombatChart& chart) {
  for (std::size_t point = 0; point < chart.steps.size(); ++point) {
    for (std::size_t total = 0; total < kDiceTotals; ++total) {
      const AirCombatChartStep& step = chart.steps[point][total];
      walk[point * kDiceTotals + total] = {countsOf(step), firstEntryOf(walk, step.next),
                                           step.endsRun ? 1u : 0u};
    }
  }
}

// A roll adds to two counters at most, so no byte of the packed counts can
// pass 254 within 127 rolls.
constexpr int kRollsPerFlush = 127;

void addCounts(AirCombatTallies& tallies, std::uint64_t counts) {
  for (int counter = 0; counter < kTallyCount; ++counter) {
    tally(tallies, static_cast<TallyIndex>(counter)) +=
        static_cast<std::int32_t>((counts >> (8 * counter)) & 0xFFu);
  }
}

// Plays `runs` whole runs from `seed` into the tallies and returns the seed after them.
std::uint32_t walkRuns(const WalkChart& walk, std::uint32_t seed, std::int32_t runs,
                       AirCombatTallies& tallies) {
  // Both dice come from the seed before the roll, one and two steps on: the
  // chain from roll to roll is a single multiply-add.
  const LcgStep firstDie = LcgRandom::kStep;
  const LcgStep secondDie = LcgRandom::jump(2);
  const WalkStep* point = firstEntryOf(walk, RollPoint::RoundAtActive);  // where every run begins
  std::int32_t finished = 0;
  while (finished < runs) {
    std::uint64_t counts = 0;
    for (int roll = 0; roll < kRollsPerFlush && finished < runs; ++roll) {
      const std::uint32_t total = LcgRandom::scale(firstDie(seed), kDieSides) +
                                  LcgRandom::scale(secondDie(seed), kDieSides);
      seed = secondDie(seed);
      const WalkStep& step = point[total];
      counts += step.counts;
      finished += static_cast<std::int32_t>(step.endsRun);
      point = step.nextPoint;
    }
    addCounts(tallies, counts);
  }
  return seed;
}

}  // namespace

void addTestRunsFast(AirCombatState& state, LcgRandom& random, std::int32_t runs) {
  if (runs <= 0) return;
  WalkChart walk;
  fillWalkChart(walk, buildAirCombatChart(state.settings));
  random.setSeed(walkRuns(walk, random.seed(), runs - 1, state.tallies));
  // The last run by the rules, so that the snapshot is left as they leave it.
  RunEngagement(state, random);
}

}  // namespace quellstone
