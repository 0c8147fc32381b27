/*
 * Plays a run again from its seed, and finds runs by their number or by a bound they reach. A run
 * takes one draw per row, so a jump of that many steps per run leads straight to its first seed.
 * The search first tabulates what each face adds to the figure, then walks four runs side by side.
 */
#include "bombardment_trace.h"

#include <array>
#include <cstddef>

#include "bombardment_faces.h"
#include "bombardment_rows.h"

namespace quellstone {
namespace {

using row_kernels::kPlainLanes;
using row_kernels::LaneSeeds;
using row_kernels::walkPlainLanes;

// What each face of each row's die (DieRoll 0 .. 9) adds to the figure.
using FigureFaces = std::array<std::array<std::int32_t, kDieSides>, kTargetRows>;

FigureFaces facesOf(const BombardmentSettings& settings, RunFigure figure) {
  FigureFaces faces{};
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    const RowFaces dieFaces = rowFaces(settings.targets[row], settings.allowFactoryDestruction);
    for (std::size_t die = 0; die < kDieSides; ++die) {
      faces[row][die] = figureOfDamage(figure, dieFaces.damageOf(die));
    }
  }
  return faces;
}

}  // namespace

BombardmentRunTrace traceBombardmentRun(const BombardmentSettings& settings, std::uint32_t seed) {
  LcgRandom random(seed);
  BombardmentRunTrace trace = traceBombardmentRunOn(settings, random);
  // traceBombardmentRunOn knows just the dice and leaves the seed at 0.
  trace.seed = seed;
  return trace;
}

// Number must be at least 1, as number - 1 is cast to unsigned. Run 1 jumps 0 steps and gives
// seriesSeed itself, run 3 jumps 20.
std::uint32_t bombardmentRunSeed(std::uint32_t seriesSeed, std::int32_t number) {
  return LcgRandom::jump(std::uint64_t{kTargetRows} *
                         static_cast<std::uint64_t>(number - 1))(seriesSeed);
}

std::optional<std::int32_t> firstBombardmentRunReaching(const BombardmentSettings& settings,
                                                        std::uint32_t seriesSeed, RunFigure figure,
                                                        std::int32_t bound) {
  const FigureFaces faces = facesOf(settings, figure);
  std::optional<std::int32_t> found;
  std::int32_t first = 1;  // the number of the block's run in lane 0
  // Rounded up so that a partly filled last block is walked too: 10 runs make 3 blocks, and the
  // lane loop below ignores runs 11 and 12.
  const std::int32_t blocks = (settings.runs + kPlainLanes - 1) / kPlainLanes;
  walkPlainLanes<kTargetRows>(bombardmentRunSeed(seriesSeed, 1), blocks, [&](LaneSeeds& seeds) {
    std::array<std::int32_t, kPlainLanes> sums{};
    for (std::size_t row = 0; row < kTargetRows; ++row) {
      for (std::size_t lane = 0; lane < kPlainLanes; ++lane) {
        // One step per row, ten in all, as promised to walkPlainLanes, which jumps the other 30 to
        // the next block.
        seeds[lane] = LcgRandom::kStep(seeds[lane]);
        sums[lane] += faces[row][LcgRandom::scale(seeds[lane], kDieSides)];
      }
    }
    // Lanes are tested in run order, so the first hit is the lowest run number.
    for (std::int32_t lane = 0; lane < kPlainLanes && first + lane <= settings.runs; ++lane) {
      if (sums[static_cast<std::size_t>(lane)] >= bound) {
        found = first + lane;
        return false;
      }
    }
    first += kPlainLanes;
    return true;
  });
  return found;
}

}  // namespace quellstone
