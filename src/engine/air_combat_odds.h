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

AirCombatOdds exactAirCombatOdds(const AirCombatSettings& settings);

}  // namespace quellstone
