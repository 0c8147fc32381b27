// The strategic bombardment table: its columns, the shape of its cells, one
// roll at a target row with its factory cap, and the long-run averages.
#include "bombing_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bombardment.h"
#include "lcg_random.h"
#include "scripted_dice.h"

namespace quellstone {
namespace {

struct ColumnCase {
  std::int32_t strategicFactors;
  int column;
};

// Most columns are tried at both of their ends, since a wrong limit shows there first: 13 factors
// still fall in column 5 and 14 already in column 6. The last column is open upwards, so 25 and 40
// share it.
const ColumnCase kColumns[] = {
    {0, 0},  {1, 1},  {2, 2},  {3, 2},  {4, 3},  {6, 3},  {7, 4},  {9, 4},
    {10, 5}, {13, 5}, {14, 6}, {18, 6}, {19, 7}, {24, 7}, {25, 8}, {40, 8},
};

TEST(BombingTable, GroupsStrategicFactorsIntoColumns) {
  for (const ColumnCase& c : kColumns) {
    EXPECT_EQ(bombingColumn(c.strategicFactors), c.column) << c.strategicFactors << " factors";
  }
}

// Comparing each cell with its neighbour at the next lower die and in the next lower column is
// enough, as the order carries over from neighbour to neighbour across the whole table.
TEST(BombingTable, NoResultFallsAsTheDieOrTheFactorsRise) {
  for (int column = 0; column < kBombingColumns; ++column) {
    // The die here is the modified one, which counts from 1, unlike the roll of 0 to 9 that the
    // dice deliver.
    for (int die = 1; die <= kHighestModifiedDie; ++die) {
      const BombingDamage cell = bombingCell(die, column);
      SCOPED_TRACE(::testing::Message() << "d " << die << " column " << column);
      EXPECT_GE(cell.points, 0);
      EXPECT_LE(cell.points, kMostPointsPerRoll);
      EXPECT_GE(cell.factories, 0);
      EXPECT_LE(cell.factories, kMostFactoriesPerRoll);
      EXPECT_LE(cell.factories, cell.points);
      // The lowest die and the first column have no lower neighbour, and asking for one would read
      // outside the table.
      if (die > 1) {
        EXPECT_GE(cell.points, bombingCell(die - 1, column).points);
        EXPECT_GE(cell.factories, bombingCell(die - 1, column).factories);
      }
      if (column > 0) {
        EXPECT_GE(cell.points, bombingCell(die, column - 1).points);
        EXPECT_GE(cell.factories, bombingCell(die, column - 1).factories);
      }
    }
  }
  // The highest cell reaches both limits, so the constants are the true maxima and not just upper
  // bounds.
  EXPECT_EQ(bombingCell(kHighestModifiedDie, kBombingColumns - 1),
            (BombingDamage{kMostPointsPerRoll, kMostFactoriesPerRoll}));
}

// One roll at row 1 of an otherwise empty set of targets.
BombingDamage rollOnce(BombardmentTarget target, int dieRoll) {
  // The helper hands back both results of a roll together: the points are returned by RollBombing,
  // while the factories are left in latestFactoriesDestroyed and must be read after the call.
  BombardmentState state;
  state.target(1) = target;
  testing::ScriptedDice dice{dieRoll};
  const std::int32_t points = RollBombing(state, dice, 1);
  // EXPECT and not ASSERT, because a failed ASSERT returns without a value and would not compile
  // in a function that returns one.
  EXPECT_TRUE(dice.allDrawn()) << "a roll draws its one die whatever the row holds";
  return {points, state.latestFactoriesDestroyed};
}

TEST(RollBombing, AnEmptyRowDestroysNothingYetDrawsItsDie) {
  for (int die = 0; die < 10; ++die) {
    for (const std::int32_t intercepted : {0, 1}) {
      // Either lack is enough on its own: first no factors against any number of factories, then
      // no factories against any number of factors.
      for (std::int32_t fac = 0; fac <= kMaxFactories; ++fac) {
        EXPECT_EQ(rollOnce({.SF = 0, .Intercepted = intercepted, .Fac = fac}, die), BombingDamage{})
            << "no factors, die " << die;
      }
      for (std::int32_t sf = 0; sf <= kMaxStrategicFactors; ++sf) {
        EXPECT_EQ(rollOnce({.SF = sf, .Intercepted = intercepted, .Fac = 0}, die), BombingDamage{})
            << sf << " factors at no factories, die " << die;
      }
    }
  }
}

TEST(RollBombing, InterceptionTakesTheBestDieAway) {
  for (int die = 0; die < 10; ++die) {
    // 7, 8 and 9 factors all share column 4. With 5 factories at the target the cap does not
    // explain the zero, so it has to come from the interception.
    for (const std::int32_t sf : {7, 8, 9}) {
      EXPECT_EQ(rollOnce({.SF = sf, .Intercepted = 1, .Fac = 5}, die).factories, 0)
          << sf << " factors, die " << die;
    }
    EXPECT_LE(rollOnce({.SF = 1, .Intercepted = 1, .Fac = 5}, die).points, 1) << "die " << die;
  }
}

TEST(RollBombing, AnUninterceptedHeavyRaidAlwaysHits) {
  for (int die = 0; die < 10; ++die) {
    // 19 and 24 are the two ends of column 7, and 25 opens column 8. Even die 0 scores a point
    // there.
    for (const std::int32_t sf : {19, 24, 25}) {
      // Starts at 1, as a row without factories would destroy nothing whatever the die.
      for (std::int32_t fac = 1; fac <= kMaxFactories; ++fac) {
        EXPECT_GE(rollOnce({.SF = sf, .Intercepted = 0, .Fac = fac}, die).points, 1)
            << sf << " factors, " << fac << " factories, die " << die;
      }
    }
  }
}

// One roll and what is left of it after the cap, which limits points and factories separately. 25
// factors on die 9 give 5 / 3; with 4 factories only the points are cut, to 4 / 3, and with 2 both
// are, to 2 / 2. The cap never raises a result: 1 / 0 stays 1 / 0 with 1, 3 or 5 factories.
struct CapCase {
  BombardmentTarget target;
  int dieRoll;
  BombingDamage expected;
};

// The factories at a target cap both results of a roll.
const CapCase kCaps[] = {
    {{.SF = 25, .Intercepted = 0, .Fac = 5}, 9, {5, 3}},
    {{.SF = 25, .Intercepted = 0, .Fac = 4}, 9, {4, 3}},
    {{.SF = 25, .Intercepted = 0, .Fac = 3}, 9, {3, 3}},
    {{.SF = 25, .Intercepted = 0, .Fac = 2}, 9, {2, 2}},
    {{.SF = 25, .Intercepted = 0, .Fac = 1}, 9, {1, 1}},
    {{.SF = 25, .Intercepted = 1, .Fac = 1}, 0, {1, 0}},
    {{.SF = 25, .Intercepted = 1, .Fac = 3}, 0, {1, 0}},
    {{.SF = 25, .Intercepted = 1, .Fac = 5}, 0, {1, 0}},
    {{.SF = 14, .Intercepted = 0, .Fac = 1}, 9, {1, 1}},
    {{.SF = 14, .Intercepted = 1, .Fac = 5}, 9, {4, 1}},
};

TEST(RollBombing, FactoriesCapBothResults) {
  for (const CapCase& c : kCaps) {
    const BombingDamage damage = rollOnce(c.target, c.dieRoll);
    EXPECT_EQ(damage, c.expected) << c.target.SF << " factors, intercepted " << c.target.Intercepted
                                  << ", " << c.target.Fac << " factories, die " << c.dieRoll
                                  << ": got " << damage.points << " / " << damage.factories;
  }
}

TEST(RollBombing, EachRollOverwritesTheFactoriesOfTheLast) {
  BombardmentState state;
  state.target(1) = {.SF = 25, .Intercepted = 0, .Fac = 5};
  // A row without factories, so that its roll has nothing to report.
  state.target(2) = {.SF = 25, .Intercepted = 0, .Fac = 0};
  testing::ScriptedDice dice{9, 9};
  EXPECT_EQ(RollBombing(state, dice, 1), 5);
  EXPECT_EQ(state.latestFactoriesDestroyed, 3);
  EXPECT_EQ(RollBombing(state, dice, 2), 0);
  // The 3 of the first roll must give way to 0. A caller that adds this field up after each roll
  // would otherwise count those factories twice.
  EXPECT_EQ(state.latestFactoriesDestroyed, 0);
}

struct AverageCase {
  BombardmentTarget target;
  double statedPoints;  // per roll, to one decimal
  double statedFactories;
};

// 10 and 13 factors are the ends of one column and therefore have the same figures.
const AverageCase kAverages[] = {
    {{.SF = 25, .Intercepted = 0, .Fac = 5}, 3.2, 0.9},
    {{.SF = 25, .Intercepted = 1, .Fac = 5}, 2.8, 0.6},
    {{.SF = 10, .Intercepted = 0, .Fac = 5}, 1.9, 0.2},
    {{.SF = 13, .Intercepted = 0, .Fac = 5}, 1.9, 0.2},
    {{.SF = 1, .Intercepted = 1, .Fac = 5}, 0.3, 0.0},
};

struct Moments {
  double mean = 0.0;
  double variance = 0.0;
};

// The exact mean and variance of one result over the ten faces of the die.
template <class Result>
Moments exactMoments(const BombardmentTarget& target, Result result) {
  Moments m;
  // The first pass completes the mean before the second measures deviations from it. Each face
  // weighs one tenth, and `result` picks points or factories from the damage.
  for (int die = 0; die < 10; ++die) {
    m.mean += result(bombingDamage(die, target.SF, target.Intercepted, target.Fac)) / 10.0;
  }
  for (int die = 0; die < 10; ++die) {
    const double deviation =
        result(bombingDamage(die, target.SF, target.Intercepted, target.Fac)) - m.mean;
    m.variance += deviation * deviation / 10.0;
  }
  return m;
}

// Checks in two steps: the exact means against the stated figures, then a long series of rolls
// against the exact means, which is a much tighter test than the rounded figures allow.
TEST(RollBombing, LongRunAveragesMatchTheStatedFigures) {
  constexpr int kRolls = 1'000'000;
  // The tolerance shrinks with the number of rolls: a variance of 1 over 1,000,000 rolls gives a
  // standard error of 0.001, so the average may be off by 0.004.
  constexpr double kStandardErrors = 4.0;
  const auto points = [](BombingDamage d) { return d.points; };
  const auto factories = [](BombingDamage d) { return d.factories; };
  for (const AverageCase& c : kAverages) {
    SCOPED_TRACE(::testing::Message()
                 << c.target.SF << " factors, intercepted " << c.target.Intercepted);
    const Moments exactPoints = exactMoments(c.target, points);
    const Moments exactFactories = exactMoments(c.target, factories);
    // The stated figures are rounded to one decimal.
    EXPECT_NEAR(exactPoints.mean, c.statedPoints, 0.05);
    EXPECT_NEAR(exactFactories.mean, c.statedFactories, 0.05);

    BombardmentState state;
    state.target(1) = c.target;
    // A fixed seed makes the outcome the same on each run of the test, so it cannot fail now and
    // then by chance.
    LcgRandom random(1'234'567u + static_cast<std::uint32_t>(c.target.SF));
    std::int64_t pointSum = 0, factorySum = 0;
    for (int roll = 0; roll < kRolls; ++roll) {
      pointSum += RollBombing(state, random, 1);
      // Has to follow the roll in the same pass, since the next roll overwrites it.
      factorySum += state.latestFactoriesDestroyed;
    }
    EXPECT_NEAR(static_cast<double>(pointSum) / kRolls, exactPoints.mean,
                kStandardErrors * std::sqrt(exactPoints.variance / kRolls));
    EXPECT_NEAR(static_cast<double>(factorySum) / kRolls, exactFactories.mean,
                kStandardErrors * std::sqrt(exactFactories.variance / kRolls));
  }
}

}  // namespace
}  // namespace quellstone
