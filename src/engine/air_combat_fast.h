// The air combat series at the speed of the generator: the engagement walked
// as a chart of roll points, two dice per roll drawn from one multiply-add.
#pragma once

#include "lcg_random.h"

namespace quellstone {

struct AirCombatState;

// RunTestSeries for the real generator once it is clear that the aircraft
// fight (not two bombers), starting from zeroed tallies: the same tallies, the
// same snapshot and the same seed afterwards as the series played by the rules.
void runTestSeriesFast(AirCombatState& state, LcgRandom& random);

}  // namespace quellstone
