// What the bombardment's kernels share: a row's sums and the runs that no
// block of lanes covers. For the engine's own kernels only.
#pragma once

#include <array>
#include <cstdint>

#include "bombardment.h"
#include "bombardment_faces.h"
#include "lcg_random.h"

namespace quellstone::row_kernels {

// Wider than the 32-bit columns: a row's sums fit them whenever the literal
// series' own 32-bit sums do not overflow.
struct RowSums {
  std::uint64_t points = 0;
  std::uint64_t factories = 0;
};

// firstSeed is the seed that the row's die of run 0 is read from.
using RowKernel = RowSums (*)(const RowFaces& faces, std::uint32_t firstSeed, std::int32_t runs);

// One run after another, ten draws apart: the tail that no full block of lanes covers.
inline RowSums addRunsOneByOne(const RowFaces& faces, std::uint32_t seed, std::int32_t runs,
                               RowSums sums) {
  const LcgStep nextRun = LcgRandom::jump(kTargetRows);
  for (std::int32_t run = 0; run < runs; ++run) {
    const std::uint32_t die = LcgRandom::scale(seed, kDieSides);
    sums.points += faces.points[die];
    sums.factories += faces.factories[die];
    seed = nextRun(seed);
  }
  return sums;
}

}  // namespace quellstone::row_kernels
