// The air combat series at the speed of the generator: the engagement walked
// as a chart of roll points, two dice per roll drawn from one multiply-add.
#pragma once

#include <cstdint>

#include "lcg_random.h"

namespace quellstone {

struct AirCombatState;

// addTestRuns for the real generator once it is clear that the aircraft fight
// (not two bombers): the same tallies, the same snapshot and the same seed
// afterwards as the runs played by the rules.
void addTestRunsFast(AirCombatState& state, LcgRandom& random, std::int32_t runs);

}  // namespace quellstone
