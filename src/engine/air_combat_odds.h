// The exact chance of each outcome of one air combat test run, worked out from
// the chart instead of sampled: what a series of runs converges to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "air_combat.h"

namespace quellstone {

// Each counter's chance as a fraction of whole numbers over one denominator.
// An engagement repeats rounds until one decides, so an outcome's chance is
// its chance in one round over the chance that a round decides.
struct AirCombatOdds {
  std::array<std::int64_t, kTallyCount> numerators{};
  std::int64_t denominator = 1;

  double probability(TallyIndex index) const {
    return static_cast<double>(numerators[static_cast<std::size_t>(index)]) /
           static_cast<double>(denominator);
  }
};

// A side's four counters, from pilot killed to cleared through.
inline constexpr std::size_t kSideCounters = kTallyCount / 2;

// A counter's place among its side's four: AX2 and DX2 are 0, AC and DC 3.
constexpr std::size_t sideOffset(TallyIndex counter) {
  return static_cast<std::size_t>(counter) % kSideCounters;
}

// The chance of each pair of counters that a run adds, the active side's and
// the inactive side's, over one denominator: a run adds to exactly one of each.
struct AirCombatJointOdds {
  // The active side's counter (AX2 .. AC) by the inactive side's (DX2 .. DC).
  std::array<std::int64_t, kSideCounters * kSideCounters> numerators{};
  std::int64_t denominator = 1;

  static constexpr std::size_t pairIndex(TallyIndex active, TallyIndex inactive) {
    return sideOffset(active) * kSideCounters + sideOffset(inactive);
  }
  std::int64_t numerator(TallyIndex active, TallyIndex inactive) const {
    return numerators[pairIndex(active, inactive)];
  }
  double probability(TallyIndex active, TallyIndex inactive) const {
    return static_cast<double>(numerator(active, inactive)) / static_cast<double>(denominator);
  }
};

AirCombatJointOdds exactAirCombatJointOdds(const AirCombatSettings& settings);

// Each counter's own chance, summed from the pairs.
AirCombatOdds exactAirCombatOdds(const AirCombatSettings& settings);

}  // namespace quellstone
