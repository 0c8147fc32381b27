#include "bombardment_trace.h"

#include <array>
#include <cstddef>

#include "bombardment_faces.h"

namespace quellstone {
namespace {

// What each face of each row's die (DieRoll 0 .. 9) adds to the figure.
using FigureFaces = std::array<std::array<std::int32_t, kDieSides>, kTargetRows>;

std::int32_t figureOf(RunFigure figure, const BombingDamage& damage) {
  switch (figure) {
    case RunFigure::points: return damage.points;
    case RunFigure::factories: return damage.factories;
    case RunFigure::total: return totalWithRepairCost(damage.points, damage.factories);
  }
  return 0;
}

FigureFaces facesOf(const BombardmentSettings& settings, RunFigure figure) {
  FigureFaces faces{};
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    const RowFaces dieFaces = rowFaces(settings.targets[row], settings.allowFactoryDestruction);
    for (std::size_t die = 0; die < kDieSides; ++die) {
      faces[row][die] = figureOf(figure, dieFaces.damageOf(die));
    }
  }
  return faces;
}

// Runs side by side, each lane a run of its own: their dice do not wait on each other.
constexpr std::int32_t kLanes = 4;

}  // namespace

BombardmentRunTrace traceBombardmentRun(const BombardmentSettings& settings, std::uint32_t seed) {
  LcgRandom random(seed);
  BombardmentRunTrace trace = traceBombardmentRunOn(settings, random);
  trace.seed = seed;
  return trace;
}

std::uint32_t bombardmentRunSeed(std::uint32_t seriesSeed, std::int32_t number) {
  return LcgRandom::jump(std::uint64_t{kTargetRows} *
                         static_cast<std::uint64_t>(number - 1))(seriesSeed);
}

std::optional<std::int32_t> firstBombardmentRunReaching(const BombardmentSettings& settings,
                                                        std::uint32_t seriesSeed, RunFigure figure,
                                                        std::int32_t bound) {
  const FigureFaces faces = facesOf(settings, figure);
  const LcgStep nextBlock = LcgRandom::jump(kTargetRows * (kLanes - 1));
  std::array<std::uint32_t, kLanes> seeds{};
  for (std::int32_t lane = 0; lane < kLanes; ++lane) {
    seeds[static_cast<std::size_t>(lane)] = bombardmentRunSeed(seriesSeed, lane + 1);
  }
  for (std::int32_t first = 1; first <= settings.runs; first += kLanes) {
    std::array<std::int32_t, kLanes> sums{};
    for (std::size_t row = 0; row < kTargetRows; ++row) {
      for (std::size_t lane = 0; lane < kLanes; ++lane) {
        seeds[lane] = LcgRandom::kStep(seeds[lane]);
        sums[lane] += faces[row][LcgRandom::scale(seeds[lane], kDieSides)];
      }
    }
    for (std::int32_t lane = 0; lane < kLanes && first + lane <= settings.runs; ++lane) {
      if (sums[static_cast<std::size_t>(lane)] >= bound) return first + lane;
    }
    for (std::uint32_t& seed : seeds) seed = nextBlock(seed);
  }
  return std::nullopt;
}

}  // namespace quellstone
