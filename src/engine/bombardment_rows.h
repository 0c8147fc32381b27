// What the bombardment's kernels share: a row's sums, the walk of four runs
// side by side and the runs that no block of lanes covers. For the engine's
// own kernels only.
#pragma once

#include <array>
#include <cstddef>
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

// Four runs side by side in plain C++, lane k on runs k, k + 4, k + 8, ...:
// the lanes' multiply-adds do not wait on each other, so the processor overlaps them.
inline constexpr std::int32_t kPlainLanes = 4;
using LaneSeeds = std::array<std::uint32_t, kPlainLanes>;

// Walks `blocks` blocks of four runs from firstSeed, a seed of run 0, and hands
// `visit` the seeds of each block's runs at that same draw. `visit` draws
// kDrawsTaken dice of each run from its lane, moving the lane on as many
// steps: the walk then takes each lane to the next block from there, so that
// no seed but the lane's own is live across the visit. The walk stops after a
// block for which `visit` returns false, and returns the seeds of the block
// after the last one visited: lane 0 stands at the first run not walked.
template <std::uint64_t kDrawsTaken, class Visit>
[[gnu::always_inline]] inline LaneSeeds walkPlainLanes(std::uint32_t firstSeed, std::int32_t blocks,
                                                       Visit visit) {
  static_assert(kDrawsTaken <= kTargetRows, "a run draws one die per row");
  const LcgStep nextRun = LcgRandom::jump(kTargetRows);
  const LcgStep nextBlock = LcgRandom::jump(kTargetRows * kPlainLanes - kDrawsTaken);
  LaneSeeds seeds{firstSeed};
  for (std::size_t lane = 1; lane < seeds.size(); ++lane) seeds[lane] = nextRun(seeds[lane - 1]);
  for (std::int32_t block = 0; block < blocks; ++block) {
    const bool goesOn = visit(seeds);
    for (std::uint32_t& seed : seeds) seed = nextBlock(seed);
    if (!goesOn) break;
  }
  return seeds;
}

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
