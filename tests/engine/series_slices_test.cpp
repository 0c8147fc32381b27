// A series played in slices that continue one generator ends exactly as the
// whole series: the same tallies or sums and the generator at the same seed,
// however it is sliced and on every path (fast, kernels, the rules' own dice).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "air_combat.h"
#include "bombardment.h"
#include "bombardment_fast.h"
#include "bombardment_kernels.h"
#include "scripted_dice.h"

namespace quellstone {
namespace {

using testing::kNativeKernels;
using testing::PlainDice;
using Slices = std::vector<std::int32_t>;

// 10,007 is a multiple of none of the block sizes: it leaves 3 over at 4, 23 at 32 and 101 at 127.
// Even the unsliced series therefore ends inside a block. Each list in kSlicings must add up to
// this number, or the generators could not end at the same seed.
constexpr std::int32_t kRuns = 10'007;

// Around the lanes' block sizes (4 and 32), the flush of the air walk's packed
// counts (127 rolls), and slices of nothing.
const Slices kSlicings[] = {
    {kRuns},
    {1, kRuns - 1},
    {kRuns - 1, 1},
    {0, 3, 0, 4, 5, 31, 32, 33, 127, 128, kRuns - 363},
    {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 7},
    {4999, 5008},
};

// Both ends of the 32-bit range and one seed between them.
const std::uint32_t kSeeds[] = {0, 4711, 0xFFFFFFFFu};

// ---- Air combat

AirCombatSettings withRuns(AirCombatSettings settings) {
  // RunTestSeries takes its length from this field, while addTestRuns is handed the length of each
  // slice. Setting it to kRuns makes the whole series as long as the slices together.
  settings.runs = kRuns;
  return settings;
}

// The settings vary who flies on each side, the combat value, night and bounce. The night case is
// copied from twoFighters after its changes, so it also has combat value 3 and no active bomber; a
// change to twoFighters made above the copy reaches both.
std::vector<AirCombatSettings> airSettings() {
  AirCombatSettings twoFighters = withRuns(kAirCombatDefaults);
  twoFighters.activeBomber = 0;
  twoFighters.combatValue = 3;
  AirCombatSettings night = twoFighters;
  night.nightMission = 1;
  night.inactiveNightfighter = 1;
  night.bounceAllowed = 0;
  AirCombatSettings twoBombers = withRuns(kAirCombatDefaults);
  twoBombers.inactiveBomber = 1;
  return {withRuns(kAirCombatDefaults), twoFighters, night, twoBombers};
}

// The type of the dice selects the path: the test passes an LcgRandom for one and PlainDice for
// the other. State and dice are both carried from slice to slice, so the tallies add up and the
// draws go on where the last slice stopped.
template <class D>
AirCombatState slicedAirSeries(const AirCombatSettings& settings, D& dice, const Slices& slices) {
  AirCombatState state{settings, {}, {}};
  for (const std::int32_t slice : slices) addTestRuns(state, dice, slice);
  return state;
}

TEST(SeriesSlices, AirCombatInSlicesIsTheWholeSeries) {
  for (const AirCombatSettings& settings : airSettings()) {
    for (const std::uint32_t seed : kSeeds) {
      // The reference is played once for each pair of settings and seed, and each slicing is held
      // against it.
      AirCombatState whole{settings, {}, {}};
      LcgRandom wholeRandom(seed);
      RunTestSeries(whole, wholeRandom);
      for (const Slices& slices : kSlicings) {
        SCOPED_TRACE(::testing::Message()
                     << "cv " << settings.combatValue << " seed " << seed << " first slice "
                     << slices.front() << " of " << slices.size());
        LcgRandom fastRandom(seed);
        const AirCombatState fast = slicedAirSeries(settings, fastRandom, slices);
        EXPECT_EQ(fast.tallies, whole.tallies);
        EXPECT_EQ(fast.snapshot, whole.snapshot);
        // The seed is checked besides the tallies because a slice that drew one number too many at
        // its end could still leave the tallies equal.
        EXPECT_EQ(fastRandom.seed(), wholeRandom.seed());

        LcgRandom plainRandom(seed);
        // The dice are built on plainRandom, and its seed is read after the series, so the
        // generator has to be a named variable and a fresh one for each slicing.
        PlainDice dice(plainRandom);
        const AirCombatState plain = slicedAirSeries(settings, dice, slices);
        EXPECT_EQ(plain.tallies, whole.tallies);
        EXPECT_EQ(plainRandom.seed(), wholeRandom.seed());
      }
    }
  }
}

// ---- Bombardment

std::vector<std::array<BombardmentTarget, kTargetRows>> bombardmentTargets() {
  BombardmentState defaults;
  setDefaultTargets(defaults);
  std::array<BombardmentTarget, kTargetRows> mixed = defaults.targets;
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    // For the ten rows, SF falls from 25 to 7, every second row is intercepted, and Fac runs 0 to
    // 5 and then starts again: row 7 gets SF 11, Intercepted 1, Fac 1. The subtraction is done in
    // std::size_t, so 2 * row has to stay within 25.
    mixed[row] = {.SF = static_cast<std::int32_t>(25 - 2 * row),
                  .Intercepted = static_cast<std::int32_t>(row % 2),
                  .Fac = static_cast<std::int32_t>(row % 6)};
  }
  return {defaults.targets, mixed};
}

// Runs add to the sums in the state, so each way of playing needs a state of its own.
BombardmentState freshBombardment(const std::array<BombardmentTarget, kTargetRows>& targets) {
  BombardmentState state;
  state.targets = targets;
  state.Runs = kRuns;
  return state;
}

void expectSameSums(const BombardmentState& sliced, const BombardmentState& whole) {
  EXPECT_EQ(sliced.BPdestr, whole.BPdestr);
  EXPECT_EQ(sliced.FacDestr, whole.FacDestr);
  EXPECT_EQ(sliced.latestFactoriesDestroyed, whole.latestFactoriesDestroyed);
}

TEST(SeriesSlices, BombardmentInSlicesIsTheWholeSeriesOnEveryKernel) {
  for (const auto& targets : bombardmentTargets()) {
    for (const bool allow : {true, false}) {
      for (const std::uint32_t seed : kSeeds) {
        BombardmentState whole = freshBombardment(targets);
        LcgRandom wholeRandom(seed);
        // The reference goes through PlainDice here, so the comparisons below also hold the other
        // paths against the rules' own dice, not just slices against a whole.
        PlainDice wholeDice(wholeRandom);
        RunBombardment(whole, wholeDice, allow);
        for (const Slices& slices : kSlicings) {
          SCOPED_TRACE(::testing::Message()
                       << "allow " << allow << " seed " << seed << " first slice " << slices.front()
                       << " of " << slices.size());
          BombardmentState dispatched = freshBombardment(targets);
          LcgRandom dispatchedRandom(seed);
          for (const std::int32_t slice : slices) {
            // Without a kernel argument the call itself settles which path plays the slice; the
            // loop further down names each kernel in turn.
            addBombardmentRuns(dispatched, dispatchedRandom, slice, allow);
          }
          expectSameSums(dispatched, whole);
          EXPECT_EQ(dispatchedRandom.seed(), wholeRandom.seed());

          for (const auto& [kernel, name] : kNativeKernels) {
            // A kernel that is not available here is passed over without failing, so a passing
            // test speaks only for the kernels of the machine it ran on.
            if (!bombardmentKernelAvailable(kernel)) continue;
            SCOPED_TRACE(name);
            BombardmentState sliced = freshBombardment(targets);
            LcgRandom random(seed);
            for (const std::int32_t slice : slices) {
              addBombardmentRunsWith(kernel, sliced, random, slice, allow);
            }
            expectSameSums(sliced, whole);
            EXPECT_EQ(random.seed(), wholeRandom.seed());
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace quellstone
