// Counting a row's dice per step of its faces instead of looking each die up.
// Die d and above are exactly the seeds from ceil(d * 2^32 / 10) up, so a row's
// sums are what die 0 destroys in every run plus, for each die where the faces
// change, the change times the number of seeds from that bound up. That costs a
// compare per step and die and never works out a die, which pays while a row
// has few steps (the defaults' rows have one or two).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "bombardment_rows.h"

namespace quellstone::row_kernels {

// Every die from `die` up destroys `points` and `factories` more than the one below it.
struct FaceStep {
  std::uint32_t lowestSeed = 0;
  std::int64_t points = 0;
  std::int64_t factories = 0;
};

struct RowSteps {
  std::array<FaceStep, kDieSides - 1> steps{};
  std::size_t count = 0;
};

// The lowest seed whose die is `die` (1 .. 9): ceil(die * 2^32 / 10).
constexpr std::uint32_t lowestSeedOf(std::uint32_t die) {
  return static_cast<std::uint32_t>(((std::uint64_t{die} << 32) + kDieSides - 1) / kDieSides);
}

inline RowSteps stepsOf(const RowFaces& faces) {
  RowSteps row;
  for (std::uint32_t die = 1; die < kDieSides; ++die) {
    const std::int64_t points = std::int64_t{faces.points[die]} - faces.points[die - 1];
    const std::int64_t factories = std::int64_t{faces.factories[die]} - faces.factories[die - 1];
    if (points != 0 || factories != 0) {
      row.steps[row.count++] = {lowestSeedOf(die), points, factories};
    }
  }
  return row;
}

// kLanes 32-bit lanes in the compiler's generic vectors: whatever the target
// has (SSE2 or AVX2 on x86-64, SIMD128 in WebAssembly, NEON on ARM).
template <std::size_t kLanes>
struct Lanes {
  // typedef, not using: GCC drops a vector_size that depends on a template parameter from an alias.
  typedef std::uint32_t Seeds __attribute__((vector_size(4 * kLanes)));
  typedef std::int32_t Counts __attribute__((vector_size(4 * kLanes)));
};

// Seeds are kept with their top bit flipped, so that a signed compare orders
// them as unsigned ones. Flipping commutes with the generator's step: its
// multiplier is odd, so mul * 2^31 = 2^31 (mod 2^32).
inline constexpr std::uint32_t kSignBit = 0x8000'0000u;

// Always inlined, so that a caller built for a wider instruction set compiles
// the loop with it.
template <std::size_t kLanes>
[[gnu::always_inline]] inline std::uint64_t sumOfLanes(
    const typename Lanes<kLanes>::Counts& lanes) {
  std::uint64_t sum = 0;
  for (std::size_t lane = 0; lane < kLanes; ++lane) sum += static_cast<std::uint32_t>(lanes[lane]);
  return sum;
}

// kVectors vectors of kLanes lanes, lane k on runs k, k + kVectors kLanes,
// ...: per die one multiply-add of the generator and, per step, a compare and
// a subtract. Each lane's count stays below 2^31 as runs do.
template <std::size_t kLanes, std::size_t kSteps, std::size_t kVectors>
[[gnu::always_inline]] inline RowSums sumRowBySteps(const RowFaces& faces, const RowSteps& row,
                                                    std::uint32_t firstSeed, std::int32_t runs) {
  using Seeds = typename Lanes<kLanes>::Seeds;
  using Counts = typename Lanes<kLanes>::Counts;
  constexpr std::int32_t kRunsPerBlock = kLanes * kVectors;
  const LcgStep nextRun = LcgRandom::jump(kTargetRows);
  const LcgStep nextBlock = LcgRandom::jump(kTargetRows * kRunsPerBlock);

  Seeds seeds[kVectors];
  std::uint32_t seed = firstSeed;
  for (Seeds& vector : seeds) {
    for (std::size_t lane = 0; lane < kLanes; ++lane, seed = nextRun(seed)) {
      vector[lane] = seed ^ kSignBit;
    }
  }
  Counts bounds[kSteps];
  Counts counts[kSteps];
  for (std::size_t k = 0; k < kSteps; ++k) {
    // seed >= lowest exactly when seed > lowest - 1; lowest is never 0.
    bounds[k] = Counts{} + static_cast<std::int32_t>((row.steps[k].lowestSeed - 1) ^ kSignBit);
    counts[k] = Counts{};
  }

  const std::int32_t blocks = runs / kRunsPerBlock;
  for (std::int32_t block = 0; block < blocks; ++block) {
    for (Seeds& vector : seeds) {
      const auto ordered = reinterpret_cast<Counts>(vector);
      for (std::size_t k = 0; k < kSteps; ++k) counts[k] -= ordered > bounds[k];
      vector = vector * nextBlock.mul + nextBlock.add;
    }
  }

  const std::int64_t blockedRuns = std::int64_t{blocks} * kRunsPerBlock;
  std::int64_t points = faces.points[0] * blockedRuns;
  std::int64_t factories = faces.factories[0] * blockedRuns;
  for (std::size_t k = 0; k < kSteps; ++k) {
    const auto reached = static_cast<std::int64_t>(sumOfLanes<kLanes>(counts[k]));
    points += row.steps[k].points * reached;
    factories += row.steps[k].factories * reached;
  }
  // Lane 0 of the first vector now stands at run blocks * kRunsPerBlock.
  const std::uint32_t tailSeed = seeds[0][0] ^ kSignBit;
  return addRunsOneByOne(
      faces, tailSeed, runs - static_cast<std::int32_t>(blockedRuns),
      {static_cast<std::uint64_t>(points), static_cast<std::uint64_t>(factories)});
}

// Looking a die up costs the same whatever the faces, counting a compare per
// step: rows of more than four steps go to manySteps. More vectors give the
// processor more multiply-adds that do not wait on each other, as far as its
// registers hold them.
template <std::size_t kLanes, RowKernel manySteps, std::size_t kVectors = 4>
[[gnu::always_inline]] inline RowSums sumRowCountingSteps(const RowFaces& faces,
                                                          std::uint32_t firstSeed,
                                                          std::int32_t runs) {
  const RowSteps row = stepsOf(faces);
  switch (row.count) {
    case 0: {  // every die destroys the same
      const auto all = static_cast<std::uint64_t>(runs);
      return {faces.points[0] * all, faces.factories[0] * all};
    }
    case 1: return sumRowBySteps<kLanes, 1, kVectors>(faces, row, firstSeed, runs);
    case 2: return sumRowBySteps<kLanes, 2, kVectors>(faces, row, firstSeed, runs);
    case 3: return sumRowBySteps<kLanes, 3, kVectors>(faces, row, firstSeed, runs);
    case 4: return sumRowBySteps<kLanes, 4, kVectors>(faces, row, firstSeed, runs);
    default: return manySteps(faces, firstSeed, runs);
  }
}

}  // namespace quellstone::row_kernels
