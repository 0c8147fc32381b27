// Bombardment series over the ten target rows, the figures derived from their
// sums, and the text of a mean per run.
#include "bombardment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lcg_random.h"
#include "scripted_dice.h"

namespace quellstone {
namespace {

struct MeanCase {
  std::int32_t sum;
  std::int32_t runs;
  const char* text;
};

// A mean is rounded on exact values: 15 over 100 must give 0.2, though 0.15 held as a double lies
// just under the half and would print as 0.1. The cases with 1'700'000'000 cover the large end,
// where ten times the sum no longer fits in 32 bits. 1'649'999'999 over 10'000'000 is 164.9999999,
// so its carry runs through the units and tens up to 165.0.
const MeanCase kMeans[] = {
    {25, 10, "2.5"},
    {297, 100, "3.0"},  // the tenths round up to ten and carry
    {1'999, 1'000, "2.0"},
    {5, 100, "0.1"},  // half a tenth rounds up
    {4, 100, "0.0"},
    {14, 100, "0.1"},
    {15, 100, "0.2"},
    {0, 10'000, "0.0"},
    {0, 1, "0.0"},
    {7, 1, "7.0"},
    {1'700'000'000, 1, "1700000000.0"},
    {1'700'000'000, 10'000'000, "170.0"},
    {1'699'999'999, 10'000'000, "170.0"},
    {1'649'999'999, 10'000'000, "165.0"},
    {9'999'999, 10'000'000, "1.0"},
    {1, 10'000'000, "0.0"},
    {500'000, 10'000'000, "0.1"},
    {1, 3, "0.3"},
    {2, 3, "0.7"},
    {0, 0, "0.0"},  // no runs: nothing per run
};

TEST(MeanText, ShowsOneDecimalRoundedHalfUp) {
  for (const MeanCase& mean : kMeans) {
    EXPECT_EQ(MeanText(mean.sum, mean.runs), mean.text) << mean.sum << " over " << mean.runs;
  }
}

// Gives row r the sums r * pointsPerRow and r * factoriesPerRow, so that each row differs and a
// mixed-up row shows. Slot 0, the total over the rows, is left for DeriveBombardmentFigures to
// fill. With 10 points per row the rows add up to 10 * (1 + ... + 10) = 550.
BombardmentState stateWithSums(std::int32_t runs, std::int32_t pointsPerRow,
                               std::int32_t factoriesPerRow) {
  BombardmentState state;
  state.Runs = runs;
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    state.BPdestr[row] = pointsPerRow * static_cast<std::int32_t>(row);
    state.FacDestr[row] = factoriesPerRow * static_cast<std::int32_t>(row);
  }
  return state;
}

TEST(DeriveBombardmentFigures, TotalsTheRowsAndAddsTheRepairCost) {
  BombardmentState state = stateWithSums(10, 10, 1);
  // The call does two things: it writes the totals into the state and returns the texts, with slot
  // 0 for all rows together and slots 1 to 10 for the rows.
  const auto texts = DeriveBombardmentFigures(state, true);
  EXPECT_EQ(state.BPdestr[0], 550);
  EXPECT_EQ(state.FacDestr[0], 55);
  // A destroyed factory adds 4 points of repair cost, so the total is 550 + 220 = 770, shown as
  // 77.0 over 10 runs.
  EXPECT_EQ(state.Destr[0], 550 + 4 * 55);
  std::int32_t rowTotals = 0;
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    // Row r has 10r points and r factories, hence 10r + 4r = 14r.
    EXPECT_EQ(state.Destr[row], 14 * static_cast<std::int32_t>(row)) << "row " << row;
    rowTotals += state.Destr[row];
  }
  EXPECT_EQ(state.Destr[0], rowTotals);
  // Row 3 holds 30 points, 3 factories and a total of 42, each divided by the 10 runs.
  EXPECT_EQ(texts[3].points, "3.0");
  EXPECT_EQ(texts[3].factories, "0.3");
  EXPECT_EQ(texts[3].total, "4.2");
  EXPECT_EQ(texts[0].points, "55.0");
  EXPECT_EQ(texts[0].factories, "5.5");
  EXPECT_EQ(texts[0].total, "77.0");
}

TEST(DeriveBombardmentFigures, ShowsNoTotalsWithoutTheRepairCost) {
  BombardmentState state = stateWithSums(10, 10, 1);
  const auto texts = DeriveBombardmentFigures(state, false);
  // The dash stands in slot 0 as well as in the rows, while the points and factories keep the same
  // texts as with the repair cost.
  for (std::size_t slot = 0; slot <= kTargetRows; ++slot) EXPECT_EQ(texts[slot].total, "-") << slot;
  EXPECT_EQ(texts[3].points, "3.0");
  EXPECT_EQ(texts[3].factories, "0.3");
  EXPECT_EQ(texts[0].points, "55.0");
  EXPECT_EQ(texts[0].factories, "5.5");
}

TEST(DeriveBombardmentFigures, ZeroRunsShowZeroMeans) {
  BombardmentState state;
  LcgRandom random(7);
  // Nothing may be divided by the run count here. The means come out as 0.0 in every slot, and the
  // total is a number, not a dash, because the repair cost is included below.
  RunBombardment(state, random, true);  // Runs is 0: a series of no runs
  const auto texts = DeriveBombardmentFigures(state, true);
  for (std::size_t slot = 0; slot <= kTargetRows; ++slot) {
    EXPECT_EQ(texts[slot].points, "0.0") << slot;
    EXPECT_EQ(texts[slot].factories, "0.0") << slot;
    EXPECT_EQ(texts[slot].total, "0.0") << slot;
  }
}

TEST(DeriveBombardmentFigures, LargestSumsFit) {
  // Every roll of 10,000,000 runs destroying 5 points and 3 factories.
  BombardmentState state;
  state.Runs = kMaxBombardmentRuns;
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    // Per row this makes 50,000,000 points and 30,000,000 factories, a total of 50,000,000 + 4 *
    // 30,000,000 = 170,000,000. Ten such rows reach 1,700,000,000, still below the 32-bit limit of
    // 2,147,483,647; a higher run limit or dearer repairs would have to be checked against it.
    state.BPdestr[row] = 5 * kMaxBombardmentRuns;
    state.FacDestr[row] = 3 * kMaxBombardmentRuns;
  }
  const auto texts = DeriveBombardmentFigures(state, true);
  EXPECT_EQ(state.Destr[0], 1'700'000'000);
  EXPECT_EQ(texts[10].points, "5.0");
  EXPECT_EQ(texts[10].factories, "3.0");
  EXPECT_EQ(texts[10].total, "17.0");
  EXPECT_EQ(texts[0].points, "50.0");
  EXPECT_EQ(texts[0].factories, "30.0");
  EXPECT_EQ(texts[0].total, "170.0");
}

TEST(ClearBombardmentResults, ClearsTheRowsAndLeavesTheTotalsToTheNextRefresh) {
  BombardmentState state = stateWithSums(10, 10, 1);
  DeriveBombardmentFigures(state, true);
  // Copies taken before the clearing, since the state itself is about to change.
  const ResultColumn points = state.BPdestr, factories = state.FacDestr, totals = state.Destr;
  ClearBombardmentResults(state);
  // Slot 0 survives the clearing, so the state's totals are stale until DeriveBombardmentFigures
  // runs again.
  EXPECT_EQ(state.BPdestr[0], points[0]);
  EXPECT_EQ(state.FacDestr[0], factories[0]);
  EXPECT_EQ(state.Destr[0], totals[0]);
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    EXPECT_EQ(state.BPdestr[row], 0) << row;
    EXPECT_EQ(state.FacDestr[row], 0) << row;
    EXPECT_EQ(state.Destr[row], 0) << row;
  }
  // The first pass is the refresh that brings the stale totals down to zero. The second shows that
  // cleared results still get a dash, not 0.0, when the repair cost is left out.
  for (const bool includeRepairCost : {true, false}) {
    for (const BombardmentLineTexts& line : DeriveBombardmentFigures(state, includeRepairCost)) {
      EXPECT_EQ(line.points, "0.0");
      EXPECT_EQ(line.factories, "0.0");
      EXPECT_EQ(line.total, includeRepairCost ? "0.0" : "-");
    }
  }
}

// Rows 1 .. 9 with 25 factors and 5 factories, not intercepted; row 10 with none.
BombardmentState heavyRaid(std::int32_t runs) {
  BombardmentState state;
  for (int row = 1; row <= kTargetRows; ++row)
    state.target(row) = {.SF = 25, .Intercepted = 0, .Fac = 5};
  // Row 10 keeps its 5 factories, so it is the lack of factors alone that makes it destroy
  // nothing.
  state.target(10).SF = 0;
  state.Runs = runs;
  return state;
}

// Two runs on the dice 0 .. 9 each: row r reads d = r + 1 twice.
const std::vector<int> kTwoRunsOfDice{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
// Each entry is twice the result of one roll. Row 9 draws die 8 in both runs, for 5 points and 2
// factories each time, which gives 10 here and 4 below.
constexpr std::array<std::int32_t, kTargetRows> kTwoRunsPoints{2, 4, 4, 6, 6, 6, 8, 8, 10, 0};
constexpr std::array<std::int32_t, kTargetRows> kTwoRunsFactories{0, 0, 0, 0, 0, 2, 2, 4, 4, 0};

// The dice are laid out so that the order of drawing shows in the sums. Were row 1 to play both
// its runs first, it would draw 0 and 1 and score 1 + 2 = 3 points, not the expected 2.
TEST(RunBombardment, BombsRowOneToTenInEveryRun) {
  for (const bool allowFactoryDestruction : {true, false}) {
    SCOPED_TRACE(allowFactoryDestruction ? "factories may fall" : "factories stand");
    BombardmentState state = heavyRaid(2);
    testing::ScriptedDice dice(kTwoRunsOfDice);
    RunBombardment(state, dice, allowFactoryDestruction);
    // All twenty dice must be gone, so row 10 draws its die in each run although it has no
    // factors.
    EXPECT_TRUE(dice.allDrawn()) << dice.drawn() << " dice drawn";
    for (int row = 1; row <= kTargetRows; ++row) {
      const auto slot = static_cast<std::size_t>(row);
      EXPECT_EQ(state.BPdestr[slot], kTwoRunsPoints[slot - 1]) << "row " << row;
      // Forbidding factory destruction zeroes the factories only; the points expected above are
      // the same in both passes.
      EXPECT_EQ(state.FacDestr[slot], allowFactoryDestruction ? kTwoRunsFactories[slot - 1] : 0)
          << "row " << row;
    }
  }
}

TEST(RunBombardment, WithoutFactoryDestructionTheTotalsAreThePoints) {
  BombardmentState state = heavyRaid(2);
  testing::ScriptedDice dice(kTwoRunsOfDice);
  // With no factories destroyed the repair cost adds 4 * 0, so the total texts equal the point
  // texts, in slot 0 too.
  RunBombardment(state, dice, false);
  const auto texts = DeriveBombardmentFigures(state, true);
  for (std::size_t slot = 0; slot <= kTargetRows; ++slot) {
    EXPECT_EQ(texts[slot].factories, "0.0") << slot;
    EXPECT_EQ(texts[slot].total, texts[slot].points) << slot;
  }
}

TEST(RunBombardment, StartsFromClearedResults) {
  BombardmentState state = heavyRaid(2);
  // Values no series of two runs could reach: if the series added to them, row 1 would end at 1002
  // points, not 2.
  for (std::size_t slot = 0; slot <= kTargetRows; ++slot) {
    state.BPdestr[slot] = 1000;
    state.FacDestr[slot] = 1000;
    state.Destr[slot] = 1000;
  }
  testing::ScriptedDice dice(kTwoRunsOfDice);
  RunBombardment(state, dice, true);
  for (int row = 1; row <= kTargetRows; ++row) {
    const auto slot = static_cast<std::size_t>(row);
    EXPECT_EQ(state.BPdestr[slot], kTwoRunsPoints[slot - 1]) << "row " << row;
    EXPECT_EQ(state.FacDestr[slot], kTwoRunsFactories[slot - 1]) << "row " << row;
  }
}

TEST(RunBombardment, DrawsTenDicePerRun) {
  BombardmentState state;
  setDefaultTargets(state);
  state.Runs = 1'000;
  LcgRandom random(77);
  // Wraps the generator to count the draws, and so takes the series through its plain path rather
  // than the fast one kept for LcgRandom itself.
  testing::PlainDice dice(random);
  RunBombardment(state, dice, true);
  EXPECT_EQ(dice.drawn(), 10u * 1'000u);
  // Row 10 has no factors by default and never destroys anything.
  EXPECT_EQ(state.BPdestr[10], 0);
  EXPECT_EQ(state.FacDestr[10], 0);
}

TEST(RunBombardment, ASeededSeriesRepeatsExactly) {
  BombardmentState first, second;
  setDefaultTargets(first);
  first.Runs = 10'000;
  // Copied only after the targets and the run count are set, so both series start from the same
  // set-up.
  second = first;
  LcgRandom firstRandom(31337), secondRandom(31337);
  RunBombardment(first, firstRandom, true);
  RunBombardment(second, secondRandom, true);
  EXPECT_EQ(first.BPdestr, second.BPdestr);
  EXPECT_EQ(first.FacDestr, second.FacDestr);
  // Equal seeds at the end mean that both series also drew equally many numbers, so whatever draws
  // next stays in step.
  EXPECT_EQ(firstRandom.seed(), secondRandom.seed());
  // Two series that destroyed nothing would compare equal as well; this rules that out.
  EXPECT_GT(first.BPdestr[8], 0);
}

}  // namespace
}  // namespace quellstone
