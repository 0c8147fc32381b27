// The bombardment series at the speed of the vector units: every die of a
// series is known in advance, so independent lanes walk the sequence side by side.
#pragma once

#include <cstdint>

#include "lcg_random.h"

namespace quellstone {

struct BombardmentState;

// The ways of walking a series' dice, each giving exactly the sums of the
// literal series. Lanes looks each die up, in plain C++ on any target. The
// others count, for a row whose faces change at four dice or fewer, how many
// seeds reach each change (bombardment_steps.h), and look the dice of other
// rows up: Steps four runs to a vector on any target, leaving other rows to
// Lanes; Avx2 eight runs to a vector on x86 processors that have it; WasmSimd
// four runs to a vector in WebAssembly built with SIMD.
enum class BombardmentKernel { Lanes, Steps, Avx2, WasmSimd };

bool bombardmentKernelAvailable(BombardmentKernel kernel);

// AddBombardmentRuns for the real generator, on the widest kernel available:
// the same sums, the same latest factories destroyed and the same seed
// afterwards as the runs rolled one by one.
void addBombardmentRunsFast(BombardmentState& state, LcgRandom& random, std::int32_t runs,
                            bool allowFactoryDestruction);

// The same with a chosen kernel, which must be available; for tests and benchmarks.
void addBombardmentRunsWith(BombardmentKernel kernel, BombardmentState& state, LcgRandom& random,
                            std::int32_t runs, bool allowFactoryDestruction);

// A whole series of state.Runs runs with a chosen kernel, the results cleared first.
void runBombardmentWith(BombardmentKernel kernel, BombardmentState& state, LcgRandom& random,
                        bool allowFactoryDestruction);

}  // namespace quellstone
