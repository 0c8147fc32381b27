#include "bombardment_fast.h"

#if defined(__x86_64__) || defined(__i386__)
#define QUELLSTONE_X86 1
#include <immintrin.h>
#endif
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>

#include "bombardment.h"
#include "bombardment_rows.h"
#include "bombardment_steps.h"

// Why the sums are exact: in a series die k belongs to run k div 10 and row
// k mod 10 + 1, and a row's damage depends on nothing but its die. So the sum
// of a row is a sum over every tenth draw, in any order, and the seed of any
// draw is the start seed moved ahead by LcgRandom::jump, exactly.

namespace quellstone {
namespace {

using row_kernels::addRunsOneByOne;
using row_kernels::kPlainLanes;
using row_kernels::LaneSeeds;
using row_kernels::RowKernel;
using row_kernels::RowSums;
using row_kernels::sumRowCountingSteps;
using row_kernels::walkPlainLanes;

bool destroysNothing(const RowFaces& faces) {
  return faces.points == RowFaces{}.points && faces.factories == RowFaces{}.factories;
}

// Both sums of a face in one 64-bit word, points in the low half: a row's
// points never reach 2^32 while the literal series' 32-bit sums stay exact, so
// no carry reaches the factories in the high half.
std::array<std::uint64_t, kDieSides> packedFaces(const RowFaces& faces) {
  std::array<std::uint64_t, kDieSides> packed;
  for (std::size_t die = 0; die < packed.size(); ++die) {
    packed[die] = faces.points[die] | std::uint64_t{faces.factories[die]} << 32;
  }
  return packed;
}

// Four runs at a time, each die looked up.
RowSums sumRowInLanes(const RowFaces& faces, std::uint32_t firstSeed, std::int32_t runs) {
  const std::array<std::uint64_t, kDieSides> packed = packedFaces(faces);
  std::uint64_t both = 0;
  const std::int32_t blocks = runs / kPlainLanes;
  const LaneSeeds tail = walkPlainLanes<0>(firstSeed, blocks, [&](const LaneSeeds& seeds) {
    for (const std::uint32_t seed : seeds) both += packed[LcgRandom::scale(seed, kDieSides)];
    return true;
  });
  const RowSums sums{both & 0xFFFFFFFFu, both >> 32};
  return addRunsOneByOne(faces, tail[0], runs - blocks * kPlainLanes, sums);
}

// Four lanes of whatever vectors the target has by default. Not the dispatch's
// choice: x86-64's baseline SSE2 has no 32-bit lane multiply, and there the
// plain lanes are faster. It lets native tests run the counting that
// WebAssembly runs.
RowSums sumRowInSteps(const RowFaces& faces, std::uint32_t firstSeed, std::int32_t runs) {
  return sumRowCountingSteps<4, sumRowInLanes>(faces, firstSeed, runs);
}

#ifdef QUELLSTONE_X86

// The upper halves of seed * 10 in all eight lanes. vpmuludq makes exact 64-bit
// products of the even lanes only, so the odd lanes are shifted down for a second one.
[[gnu::target("avx2")]] inline __m256i diceOf(__m256i seeds) {
  const __m256i sides = _mm256_set1_epi64x(kDieSides);
  const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(seeds, sides), 32);
  const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(seeds, 32), sides);
  return _mm256_blend_epi32(even, odd, 0b10101010);
}

// seed := mul * seed + add in every lane; the 32-bit wrap-around of the lanes is
// the generator's own modulo.
[[gnu::target("avx2")]] inline __m256i stepAll(__m256i seeds, LcgStep step) {
  return _mm256_add_epi32(_mm256_mullo_epi32(seeds, _mm256_set1_epi32(static_cast<int>(step.mul))),
                          _mm256_set1_epi32(static_cast<int>(step.add)));
}

[[gnu::target("avx2")]] inline __m256i faceTable(const std::array<std::uint8_t, 16>& bytes) {
  return _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data())));
}

[[gnu::target("avx2")]] inline std::uint64_t sumOfLanes(__m256i lanes) {
  alignas(32) std::array<std::uint32_t, 8> values;
  _mm256_store_si256(reinterpret_cast<__m256i*>(values.data()), lanes);
  std::uint64_t sum = 0;
  for (const std::uint32_t value : values) sum += value;
  return sum;
}

// Thirty-two runs at a time: four vectors of eight lanes, lane k on runs k,
// k + 32, k + 64, ... Each lane's sums stay below 2^32 (at most 5 per step and
// fewer than 2^26 steps), so the 32-bit lane adds are exact.
[[gnu::target("avx2")]] RowSums lookUpRowAvx2(const RowFaces& faces, std::uint32_t firstSeed,
                                              std::int32_t runs) {
  constexpr std::size_t kVectors = 4;
  constexpr std::int32_t kRunsPerBlock = 8 * kVectors;
  const LcgStep nextRun = LcgRandom::jump(kTargetRows);
  const LcgStep nextBlock = LcgRandom::jump(kTargetRows * kRunsPerBlock);

  alignas(32) std::array<std::uint32_t, kRunsPerBlock> firstSeeds{firstSeed};
  for (std::size_t run = 1; run < firstSeeds.size(); ++run) {
    firstSeeds[run] = nextRun(firstSeeds[run - 1]);
  }
  // Plain arrays: std::array would drop the vector type's alignment attribute.
  __m256i seeds[kVectors];
  for (std::size_t v = 0; v < kVectors; ++v) {
    seeds[v] = _mm256_load_si256(reinterpret_cast<const __m256i*>(&firstSeeds[8 * v]));
  }

  // vpshufb yields 0 for an index byte whose top bit is set: with the three
  // upper bytes of every lane so marked, a lane receives its die's entry alone.
  const __m256i upperBytesZero = _mm256_set1_epi32(static_cast<int>(0x80808000u));
  const __m256i pointsTable = faceTable(faces.points);
  const __m256i factoriesTable = faceTable(faces.factories);
  __m256i points[kVectors] = {};
  __m256i factories[kVectors] = {};

  const std::int32_t blocks = runs / kRunsPerBlock;
  for (std::int32_t block = 0; block < blocks; ++block) {
    for (std::size_t v = 0; v < kVectors; ++v) {
      const __m256i index = _mm256_or_si256(diceOf(seeds[v]), upperBytesZero);
      points[v] = _mm256_add_epi32(points[v], _mm256_shuffle_epi8(pointsTable, index));
      factories[v] = _mm256_add_epi32(factories[v], _mm256_shuffle_epi8(factoriesTable, index));
      seeds[v] = stepAll(seeds[v], nextBlock);
    }
  }

  RowSums sums;
  for (std::size_t v = 0; v < kVectors; ++v) {
    sums.points += sumOfLanes(points[v]);
    sums.factories += sumOfLanes(factories[v]);
  }
  // Lane 0 of the first vector now stands at run blocks * 32.
  const auto tailSeed = static_cast<std::uint32_t>(_mm256_cvtsi256_si32(seeds[0]));
  return addRunsOneByOne(faces, tailSeed, runs - blocks * kRunsPerBlock, sums);
}

// Steps counted eight lanes to a vector; rows of many steps looked up.
[[gnu::target("avx2")]] RowSums sumRowAvx2(const RowFaces& faces, std::uint32_t firstSeed,
                                           std::int32_t runs) {
  return sumRowCountingSteps<8, lookUpRowAvx2>(faces, firstSeed, runs);
}

#endif  // QUELLSTONE_X86

#ifdef __wasm_simd128__

// seed * 10 >> 32 in all four lanes without 64-bit products: it is
// floor(5 seed / 8) >> 28, and with seed = 8 q + r, floor(5 seed / 8) =
// (seed >> 1) + (seed >> 3) + 1 where r is 5 or 7 (bits 0 and 2 set), else + 0.
inline v128_t diceOf(v128_t seeds) {
  const v128_t fiveEighths = wasm_i32x4_add(
      wasm_i32x4_add(wasm_u32x4_shr(seeds, 1), wasm_u32x4_shr(seeds, 3)),
      wasm_v128_and(wasm_v128_and(seeds, wasm_u32x4_shr(seeds, 2)), wasm_i32x4_splat(1)));
  return wasm_u32x4_shr(fiveEighths, 28);
}

// The dice of sixteen lanes as sixteen bytes (each die is 0 .. 9).
inline v128_t bytesOf(v128_t a, v128_t b, v128_t c, v128_t d) {
  return wasm_u8x16_narrow_i16x8(wasm_i16x8_narrow_i32x4(a, b), wasm_i16x8_narrow_i32x4(c, d));
}

// Sixteen byte sums added into four 32-bit lanes.
inline v128_t widened(v128_t bytes) {
  return wasm_u32x4_extadd_pairwise_u16x8(wasm_u16x8_extadd_pairwise_u8x16(bytes));
}

// Thirty-two runs at a time: eight vectors of four lanes, lane k on runs k,
// k + 32, k + 64, ... Their dice are packed into bytes, so that one byte
// shuffle looks up sixteen; the byte sums move into 32-bit lanes before they
// can pass 255, and these stay exact as in the AVX2 kernel.
RowSums lookUpRowWasmSimd(const RowFaces& faces, std::uint32_t firstSeed, std::int32_t runs) {
  constexpr std::size_t kVectors = 8;
  constexpr std::int32_t kRunsPerBlock = 4 * kVectors;
  constexpr std::int32_t kBlocksPerFlush = 25;  // two bytes of at most 5 a block: 25 x 10 = 250
  const LcgStep nextRun = LcgRandom::jump(kTargetRows);
  const LcgStep nextBlock = LcgRandom::jump(kTargetRows * kRunsPerBlock);

  std::array<std::uint32_t, kRunsPerBlock> firstSeeds{firstSeed};
  for (std::size_t run = 1; run < firstSeeds.size(); ++run) {
    firstSeeds[run] = nextRun(firstSeeds[run - 1]);
  }
  v128_t seeds[kVectors];
  for (std::size_t v = 0; v < kVectors; ++v) seeds[v] = wasm_v128_load(&firstSeeds[4 * v]);

  const v128_t pointsTable = wasm_v128_load(faces.points.data());
  const v128_t factoriesTable = wasm_v128_load(faces.factories.data());
  const v128_t mul = wasm_i32x4_splat(static_cast<std::int32_t>(nextBlock.mul));
  const v128_t add = wasm_i32x4_splat(static_cast<std::int32_t>(nextBlock.add));
  v128_t points = wasm_i32x4_splat(0);
  v128_t factories = wasm_i32x4_splat(0);

  const std::int32_t blocks = runs / kRunsPerBlock;
  for (std::int32_t done = 0; done < blocks;) {
    const std::int32_t flushAt = std::min(blocks, done + kBlocksPerFlush);
    v128_t pointBytes = wasm_i32x4_splat(0);
    v128_t factoryBytes = wasm_i32x4_splat(0);
    for (; done < flushAt; ++done) {
      const v128_t low =
          bytesOf(diceOf(seeds[0]), diceOf(seeds[1]), diceOf(seeds[2]), diceOf(seeds[3]));
      const v128_t high =
          bytesOf(diceOf(seeds[4]), diceOf(seeds[5]), diceOf(seeds[6]), diceOf(seeds[7]));
      pointBytes = wasm_i8x16_add(pointBytes, wasm_i8x16_swizzle(pointsTable, low));
      pointBytes = wasm_i8x16_add(pointBytes, wasm_i8x16_swizzle(pointsTable, high));
      factoryBytes = wasm_i8x16_add(factoryBytes, wasm_i8x16_swizzle(factoriesTable, low));
      factoryBytes = wasm_i8x16_add(factoryBytes, wasm_i8x16_swizzle(factoriesTable, high));
      for (v128_t& seed : seeds) seed = wasm_i32x4_add(wasm_i32x4_mul(seed, mul), add);
    }
    points = wasm_i32x4_add(points, widened(pointBytes));
    factories = wasm_i32x4_add(factories, widened(factoryBytes));
  }

  RowSums sums;
  std::array<std::uint32_t, 4> lanes;
  wasm_v128_store(lanes.data(), points);
  for (const std::uint32_t lane : lanes) sums.points += lane;
  wasm_v128_store(lanes.data(), factories);
  for (const std::uint32_t lane : lanes) sums.factories += lane;
  // Lane 0 of the first vector now stands at run blocks * 32.
  const auto tailSeed = static_cast<std::uint32_t>(wasm_i32x4_extract_lane(seeds[0], 0));
  return addRunsOneByOne(faces, tailSeed, runs - blocks * kRunsPerBlock, sums);
}

// Steps counted four lanes to a vector, eight vectors at a time: WebAssembly's
// sixteen registers hold them; rows of many steps looked up.
RowSums sumRowWasmSimd(const RowFaces& faces, std::uint32_t firstSeed, std::int32_t runs) {
  return sumRowCountingSteps<4, lookUpRowWasmSimd, 8>(faces, firstSeed, runs);
}

#endif  // __wasm_simd128__

// A kernel that this target lacks is never asked for: bombardmentKernelAvailable says so.
RowKernel kernelOf([[maybe_unused]] BombardmentKernel kernel) {
  if (kernel == BombardmentKernel::Steps) return sumRowInSteps;
#ifdef QUELLSTONE_X86
  if (kernel == BombardmentKernel::Avx2) return sumRowAvx2;
#endif
#ifdef __wasm_simd128__
  if (kernel == BombardmentKernel::WasmSimd) return sumRowWasmSimd;
#endif
  return sumRowInLanes;
}

// Run k of these runs reads row r's die from the seed k * 10 + r steps on from
// the generator's seed, wherever the series stood before them.
void addRuns(RowKernel sumRow, BombardmentState& state, LcgRandom& random, std::int32_t runs,
             bool allowFactoryDestruction) {
  if (runs <= 0) return;
  const std::uint32_t start = random.seed();
  for (int row = 1; row <= kTargetRows; ++row) {
    const RowFaces faces = rowFaces(state.target(row), allowFactoryDestruction);
    if (destroysNothing(faces)) continue;  // its dice add nothing, wherever they fall
    const RowSums sums =
        sumRow(faces, LcgRandom::jump(static_cast<std::uint64_t>(row))(start), runs);
    state.BPdestr[static_cast<std::size_t>(row)] += static_cast<std::int32_t>(sums.points);
    state.FacDestr[static_cast<std::size_t>(row)] += static_cast<std::int32_t>(sums.factories);
  }
  // The runs end on row 10's die of the last run: its seed is the final one.
  random.advance(std::uint64_t{kTargetRows} * static_cast<std::uint64_t>(runs));
  const BombardmentTarget& last = state.target(kTargetRows);
  state.latestFactoriesDestroyed =
      bombingDamage(static_cast<int>(LcgRandom::scale(random.seed(), kDieSides)), last.SF,
                    last.Intercepted, last.Fac)
          .factories;
}

}  // namespace

bool bombardmentKernelAvailable(BombardmentKernel kernel) {
  switch (kernel) {
    case BombardmentKernel::Lanes:
    case BombardmentKernel::Steps: return true;
#ifdef QUELLSTONE_X86
    case BombardmentKernel::Avx2: return __builtin_cpu_supports("avx2");
#endif
#ifdef __wasm_simd128__
    // Built in or not at all: a WebAssembly module cannot ask the machine.
    case BombardmentKernel::WasmSimd: return true;
#endif
    default: return false;
  }
}

void addBombardmentRunsFast(BombardmentState& state, LcgRandom& random, std::int32_t runs,
                            bool allowFactoryDestruction) {
  BombardmentKernel widest = BombardmentKernel::Lanes;
  for (const BombardmentKernel kernel : {BombardmentKernel::WasmSimd, BombardmentKernel::Avx2}) {
    if (bombardmentKernelAvailable(kernel)) widest = kernel;
  }
  addRuns(kernelOf(widest), state, random, runs, allowFactoryDestruction);
}

void addBombardmentRunsWith(BombardmentKernel kernel, BombardmentState& state, LcgRandom& random,
                            std::int32_t runs, bool allowFactoryDestruction) {
  addRuns(kernelOf(kernel), state, random, runs, allowFactoryDestruction);
}

void runBombardmentWith(BombardmentKernel kernel, BombardmentState& state, LcgRandom& random,
                        bool allowFactoryDestruction) {
  ClearBombardmentResults(state);
  addBombardmentRunsWith(kernel, state, random, state.Runs, allowFactoryDestruction);
}

}  // namespace quellstone
