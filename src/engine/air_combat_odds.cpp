#include "air_combat_odds.h"

#include <numeric>
#include <utility>

#include "air_combat_chart.h"

namespace quellstone {
namespace {

// The chance that reaches a roll point, in units of 1 / 100^9. Every roll
// splits it in hundredths (a dice total t comes up 10 - |t - 11| times in
// 100), and a round rolls at each of the nine points at most once, so the
// division by 100 is always exact.
constexpr std::int64_t kWholeRound = 1'000'000'000'000'000'000;
constexpr int kPendingSlots = 5;  // the active side's counter so far, or none

// The round's own roll at the inactive aircraft and a bounce round may come
// after the active side was hit; until the run ends its counter travels along.
using PointMass = std::array<std::array<std::int64_t, kPendingSlots>, kRollPoints>;

// The active side's counters (AX2, AX1, AA, AC) come first.
bool isActiveCounter(TallyIndex counter) { return counter <= kAC; }

// Only the active side's counters can be pending.
std::size_t pendingSlot(TallyIndex counter) {
  return isActiveCounter(counter) ? static_cast<std::size_t>(counter) : kPendingSlots - 1;
}

TallyIndex pendingCounter(std::size_t slot) {
  return slot == kPendingSlots - 1 ? kNoTally : static_cast<TallyIndex>(slot);
}

// The run ends with the counter carried along and the ending roll's two: one
// of them the active side's and one the inactive side's.
void addRunEnd(AirCombatJointOdds& odds, TallyIndex carried,
               const std::array<TallyIndex, 2>& counters, std::int64_t mass) {
  TallyIndex active = kNoTally;
  TallyIndex inactive = kNoTally;
  for (const TallyIndex counter : {carried, counters[0], counters[1]}) {
    if (counter == kNoTally) continue;
    (isActiveCounter(counter) ? active : inactive) = counter;
  }
  odds.numerators[AirCombatJointOdds::pairIndex(active, inactive)] += mass;
  odds.denominator += mass;
}

// Spreads the chance that reached a roll point over the dice totals: to the
// next point, to the end of the run, or back to the start of a round that
// decided nothing and is played again.
void rollAt(const AirCombatChart& chart, RollPoint point, std::size_t slot, std::int64_t here,
            PointMass& mass, AirCombatJointOdds& odds) {
  for (int total = kLowestDiceTotal; total < kLowestDiceTotal + kDiceTotals; ++total) {
    const std::int64_t share = here / 100 * diceTotalChancesInHundred(total);
    const AirCombatChartStep& step = chart.step(point, total);
    if (step.endsRun) {
      addRunEnd(odds, pendingCounter(slot), step.counters, share);
    } else if (step.next != RollPoint::RoundAtActive) {
      const TallyIndex carried =
          step.counters[0] != kNoTally ? step.counters[0] : pendingCounter(slot);
      mass[static_cast<std::size_t>(step.next)][pendingSlot(carried)] += share;
    }
  }
}

// Lowest terms over one denominator.
template <class Numerators>
void reduce(Numerators& numerators, std::int64_t& denominator) {
  std::int64_t divisor = denominator;
  for (const std::int64_t n : numerators) divisor = std::gcd(divisor, n);
  for (std::int64_t& n : numerators) n /= divisor;
  denominator /= divisor;
}

}  // namespace

AirCombatJointOdds exactAirCombatJointOdds(const AirCombatSettings& settings) {
  AirCombatJointOdds odds;
  if (bothBombers(settings)) {
    odds.numerators[AirCombatJointOdds::pairIndex(kAC, kDC)] = 1;
    return odds;
  }
  const AirCombatChart chart = buildAirCombatChart(settings);
  PointMass mass{};
  mass[static_cast<std::size_t>(RollPoint::RoundAtActive)][pendingSlot(kNoTally)] = kWholeRound;
  odds.denominator = 0;
  // Within a round the points follow each other without a loop; passing over
  // them until no chance is left in any needs no particular order of them.
  for (bool moved = true; moved;) {
    moved = false;
    for (std::size_t point = 0; point < kRollPoints; ++point) {
      for (std::size_t slot = 0; slot < kPendingSlots; ++slot) {
        const std::int64_t here = std::exchange(mass[point][slot], 0);
        if (here == 0) continue;
        moved = true;
        rollAt(chart, static_cast<RollPoint>(point), slot, here, mass, odds);
      }
    }
  }
  reduce(odds.numerators, odds.denominator);
  return odds;
}

AirCombatOdds exactAirCombatOdds(const AirCombatSettings& settings) {
  const AirCombatJointOdds joint = exactAirCombatJointOdds(settings);
  AirCombatOdds odds;
  odds.denominator = joint.denominator;
  for (std::size_t pair = 0; pair < joint.numerators.size(); ++pair) {
    odds.numerators[pair / kSideCounters] += joint.numerators[pair];
    odds.numerators[kSideCounters + pair % kSideCounters] += joint.numerators[pair];
  }
  reduce(odds.numerators, odds.denominator);
  return odds;
}

}  // namespace quellstone
