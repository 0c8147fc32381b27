// The fast series against the series played by the rules, draw for draw: the
// same tallies and sums, and the generator left at the same seed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "air_combat.h"
#include "bombardment.h"
#include "bombardment_fast.h"
#include "bombardment_kernels.h"
#include "every_air_setting.h"
#include "scripted_dice.h"

namespace quellstone {
namespace {

using testing::describeSetting;
using testing::everyAirCombatSetting;
using testing::kNativeKernels;
using testing::PlainDice;

const std::uint32_t kSeeds[] = {0, 1, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 86'399'999};

// ---- Air combat

// The rules' series: RunTestSeries with dice that are not an LcgRandom.
AirCombatState plainAirSeries(const AirCombatSettings& settings, LcgRandom& random) {
  AirCombatState state{settings, {}, {}};
  PlainDice dice(random);
  RunTestSeries(state, dice);
  return state;
}

AirCombatState fastAirSeries(const AirCombatSettings& settings, LcgRandom& random) {
  AirCombatState state{settings, {}, {}};
  RunTestSeries(state, random);
  return state;
}

// The counters in the order AX2, AX1, AA, AC, DX2, DX1, DA, DC, as gtest prints them.
std::array<std::int32_t, 8> countersOf(const AirCombatTallies& t) {
  return {t.AX2, t.AX1, t.AA, t.AC, t.DX2, t.DX1, t.DA, t.DC};
}

void expectSameAirSeries(const AirCombatSettings& settings, std::uint32_t seed) {
  LcgRandom plainRandom(seed);
  LcgRandom fastRandom(seed);
  const AirCombatState plain = plainAirSeries(settings, plainRandom);
  const AirCombatState fast = fastAirSeries(settings, fastRandom);
  EXPECT_EQ(countersOf(fast.tallies), countersOf(plain.tallies));
  EXPECT_EQ(countersOf(fast.snapshot), countersOf(plain.snapshot));
  EXPECT_EQ(fastRandom.seed(), plainRandom.seed());
}

TEST(AirCombatSeriesEquivalence, EverySettingAtSmallRunCounts) {
  for (const std::int32_t runs : {1, 10, 100, 1000}) {
    for (const AirCombatSettings& settings : everyAirCombatSetting(runs)) {
      // Two seeds a setting, a different pair for each, so all seeds are covered.
      const auto pick = static_cast<std::uint32_t>(settings.combatValue - kMinCombatValue);
      const std::uint32_t seeds[] = {kSeeds[pick % std::size(kSeeds)],
                                     kSeeds[(pick + 3) % std::size(kSeeds)] + 12345u * pick};
      for (const std::uint32_t seed : seeds) {
        SCOPED_TRACE(::testing::Message()
                     << "runs " << runs << " " << describeSetting(settings) << " seed " << seed);
        expectSameAirSeries(settings, seed);
        if (::testing::Test::HasFailure()) return;  // one setting's report is enough
      }
    }
  }
}

TEST(AirCombatSeriesEquivalence, LongerSeriesAtTheBenchmarkedSettings) {
  AirCombatSettings twoFighters = kAirCombatDefaults;
  twoFighters.activeBomber = 0;
  twoFighters.combatValue = 0;
  for (AirCombatSettings settings : {kAirCombatDefaults, twoFighters}) {
    for (const std::int32_t runs : {1000, 12345}) {
      settings.runs = runs;
      for (const std::uint32_t seed : kSeeds) {
        SCOPED_TRACE(::testing::Message() << "runs " << runs << " seed " << seed
                                          << " active bomber " << settings.activeBomber);
        expectSameAirSeries(settings, seed);
      }
    }
  }
}

// ---- Bombardment

struct BombardmentCase {
  std::array<BombardmentTarget, kTargetRows> targets;
  std::int32_t runs;
  std::uint32_t seed;
  bool allowFactoryDestruction;
};

std::array<BombardmentTarget, kTargetRows> targetsOf(BombardmentTarget target) {
  std::array<BombardmentTarget, kTargetRows> targets;
  targets.fill(target);
  return targets;
}

// Run counts around the lanes' block sizes (4 and 32) and the window's powers of ten.
const std::int32_t kRunCounts[] = {1, 3, 4, 5, 10, 31, 32, 33, 100, 1000, 10'000, 54'321};

std::vector<BombardmentCase> bombardmentCases() {
  BombardmentState defaults;
  setDefaultTargets(defaults);
  const std::array<BombardmentTarget, kTargetRows> fixedSetUps[] = {
      defaults.targets,
      targetsOf({.SF = 25, .Intercepted = 0, .Fac = 5}),  // the largest sums
      targetsOf({.SF = 25, .Intercepted = 1, .Fac = 5}),
      targetsOf({.SF = 0, .Intercepted = 0, .Fac = 5}),  // nothing to destroy
      targetsOf({.SF = 9, .Intercepted = 0, .Fac = 2}),
  };
  std::vector<BombardmentCase> cases;
  std::size_t seedPick = 0;
  for (const auto& targets : fixedSetUps) {
    for (const std::int32_t runs : kRunCounts) {
      for (const bool allow : {true, false}) {
        cases.push_back({targets, runs, kSeeds[seedPick++ % std::size(kSeeds)], allow});
      }
    }
  }
  // Rows drawn at random from everything the window allows.
  std::mt19937 setUps(20240607);
  std::uniform_int_distribution<std::int32_t> factors(0, kMaxStrategicFactors);
  std::uniform_int_distribution<std::int32_t> flag(0, 1);
  std::uniform_int_distribution<std::int32_t> factories(0, kMaxFactories);
  std::uniform_int_distribution<std::uint32_t> seeds;
  for (int n = 0; n < 200; ++n) {
    BombardmentCase c{{},
                      kRunCounts[static_cast<std::size_t>(n) % std::size(kRunCounts)],
                      seeds(setUps),
                      flag(setUps) == 1};
    for (BombardmentTarget& target : c.targets) {
      target = {.SF = factors(setUps), .Intercepted = flag(setUps), .Fac = factories(setUps)};
    }
    cases.push_back(c);
  }
  return cases;
}

// Leftovers of an earlier series, so that clearing is compared too.
BombardmentState stateFor(const BombardmentCase& c) {
  BombardmentState state;
  state.targets = c.targets;
  state.Runs = c.runs;
  state.BPdestr.fill(7);
  state.FacDestr.fill(8);
  state.Destr.fill(9);
  state.latestFactoriesDestroyed = -1;
  return state;
}

void expectSameBombardment(const BombardmentState& fast, const BombardmentState& plain) {
  EXPECT_EQ(fast.BPdestr, plain.BPdestr);
  EXPECT_EQ(fast.FacDestr, plain.FacDestr);
  EXPECT_EQ(fast.Destr, plain.Destr);
  EXPECT_EQ(fast.latestFactoriesDestroyed, plain.latestFactoriesDestroyed);
}

// The dispatched series and every kernel available, each against the series played by the rules.
void expectEveryKernelAgrees(const BombardmentCase& c) {
  BombardmentState plain = stateFor(c);
  LcgRandom plainRandom(c.seed);
  PlainDice dice(plainRandom);
  RunBombardment(plain, dice, c.allowFactoryDestruction);

  BombardmentState dispatched = stateFor(c);
  LcgRandom dispatchedRandom(c.seed);
  RunBombardment(dispatched, dispatchedRandom, c.allowFactoryDestruction);
  expectSameBombardment(dispatched, plain);
  EXPECT_EQ(dispatchedRandom.seed(), plainRandom.seed());

  for (const auto& [kernel, name] : kNativeKernels) {
    if (!bombardmentKernelAvailable(kernel)) continue;
    SCOPED_TRACE(name);
    BombardmentState fast = stateFor(c);
    LcgRandom fastRandom(c.seed);
    runBombardmentWith(kernel, fast, fastRandom, c.allowFactoryDestruction);
    expectSameBombardment(fast, plain);
    EXPECT_EQ(fastRandom.seed(), plainRandom.seed());
  }
}

TEST(BombardmentSeriesEquivalence, EveryKernelGivesTheSumsOfTheRules) {
  const std::vector<BombardmentCase> cases = bombardmentCases();
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const BombardmentCase& c = cases[n];
    SCOPED_TRACE(::testing::Message() << "case " << n << ": runs " << c.runs << " seed " << c.seed
                                      << " allow " << c.allowFactoryDestruction);
    expectEveryKernelAgrees(c);
    if (::testing::Test::HasFailure()) return;  // one case's report is enough
  }
}

// The lowest seed that gives `die`, found through the generator's own scaling.
std::uint32_t lowestSeedGiving(std::uint32_t die) {
  std::uint32_t low = 0;
  std::uint32_t high = 0xFFFF'FFFFu;
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    if (LcgRandom::scale(middle, 10) >= die) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

// Random seeds almost never land on the last or first seed of a face, where a
// kernel that tells faces apart by comparing seeds would be off by one.
TEST(BombardmentSeriesEquivalence, EveryKernelReadsTheSeedsOnEitherSideOfAFace) {
  const LcgStep stepBack = LcgRandom::jump(0xFFFF'FFFFu);  // the generator's period is 2^32
  for (std::uint32_t die = 1; die < 10; ++die) {
    const std::uint32_t lowest = lowestSeedGiving(die);
    for (const std::uint32_t dieSeed : {lowest - 1, lowest}) {
      for (const std::int32_t factors : {1, 2, 4, 7, 10, 14, 19, 25}) {
        for (const std::int32_t intercepted : {0, 1}) {
          for (const std::int32_t factories : {1, 2, 5}) {
            SCOPED_TRACE(::testing::Message()
                         << "die seed " << dieSeed << " SF " << factors << " intercepted "
                         << intercepted << " Fac " << factories);
            // Row 1 of run 0 draws its die from dieSeed.
            expectEveryKernelAgrees(
                {targetsOf({.SF = factors, .Intercepted = intercepted, .Fac = factories}), 32,
                 stepBack(dieSeed), true});
            if (::testing::Test::HasFailure()) return;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace quellstone
