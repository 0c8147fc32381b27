// The bombardment series at the speed of the vector units: every die of a
// series is known in advance, so independent lanes walk the sequence side by side.
#pragma once

#include "lcg_random.h"

namespace quellstone {

struct BombardmentState;

// The ways of walking a series' dice, each giving exactly the sums of the
// literal series: Lanes in plain C++, Avx2 eight runs to a vector.
enum class BombardmentKernel { Lanes, Avx2 };

bool bombardmentKernelAvailable(BombardmentKernel kernel);

// RunBombardment for the real generator: the same sums, the same latest
// factories destroyed and the same seed afterwards as the roll-by-roll series.
void runBombardmentFast(BombardmentState& state, LcgRandom& random, bool allowFactoryDestruction);

// The same with a chosen kernel, which must be available; for tests and benchmarks.
void runBombardmentWith(BombardmentKernel kernel, BombardmentState& state, LcgRandom& random,
                        bool allowFactoryDestruction);

}  // namespace quellstone
