// The exact distribution of a bombardment run's destruction: against every
// combination of the dice where few rows bomb, against the exact means and
// spreads, and its percentiles where they can be worked out by hand.
#include "bombardment_distribution.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "bombardment_odds.h"

namespace quellstone {
namespace {

using Targets = std::array<BombardmentTarget, kTargetRows>;
using JointCounts =
    std::array<std::array<std::uint64_t, kMostRunFactories + 1>, kMostRunPoints + 1>;

BombardmentTarget target(std::int32_t sf, std::int32_t intercepted, std::int32_t fac) {
  return {.SF = sf, .Intercepted = intercepted, .Fac = fac};
}

// Rows that destroy nothing whatever their die shows: no factors, or no factories.
constexpr BombardmentTarget kNoFactors{.SF = 0, .Intercepted = 0, .Fac = 3};
// It carries 25 factors so that the missing factories alone keep the damage at zero, just as
// kNoFactors has factories but nothing to bomb them with.
constexpr BombardmentTarget kNoFactories{.SF = 25, .Intercepted = 0, .Fac = 0};

// Rows are numbered from 1 here, while Targets is indexed from 0; withRows makes the shift, so a
// row of 0 would index out of bounds. A case must not name the same row twice: withRows would keep
// only the last one, but bruteForce would roll for both.
struct PlacedRow {
  std::size_t row;  // 1 .. 10
  BombardmentTarget target;
};

// The given rows, the others destroying nothing in either way.
Targets withRows(const std::vector<PlacedRow>& rows) {
  Targets targets{};
  // Both kinds of idle row alternate: odd-numbered rows get kNoFactories, even-numbered ones
  // kNoFactors. A run with only two or three bombing rows therefore still passes through each way
  // of destroying nothing.
  for (std::size_t i = 0; i < kTargetRows; ++i) targets[i] = i % 2 ? kNoFactors : kNoFactories;
  for (const PlacedRow& placed : rows) targets[placed.row - 1] = placed.target;
  return targets;
}

// Every combination of the bombing rows' dice, one roll of each at a time; each
// combination stands for the 10^(10 - n) outcomes of the other rows' dice.
JointCounts bruteForce(const std::vector<PlacedRow>& rows, bool allowFactoryDestruction) {
  // With n bombing rows this becomes 10^n, and the division below gives the weight of one
  // combination: three rows make 1,000 combinations of 10,000,000 outcomes each. The weights add
  // up to kRunDiceOutcomes, so the counts can be compared with the distribution's without any
  // scaling.
  std::uint64_t combinations = 1;
  for (std::size_t i = 0; i < rows.size(); ++i) combinations *= kDieSides;
  const std::uint64_t others = kRunDiceOutcomes / combinations;
  JointCounts counts{};
  for (std::uint64_t combination = 0; combination < combinations; ++combination) {
    int points = 0;
    int factories = 0;
    // The combination's decimal digits are the faces, the first placed row taking the lowest
    // digit. Combination 47 of two rows gives face 7 to the first and face 4 to the second, so
    // counting upwards visits each set of faces once.
    std::uint64_t faces = combination;
    for (const PlacedRow& placed : rows) {
      const auto face = static_cast<int>(faces % kDieSides);
      faces /= kDieSides;
      const BombardmentTarget& t = placed.target;
      const BombingDamage damage = bombingDamage(face, t.SF, t.Intercepted, t.Fac);
      points += damage.points;
      // When factories are not counted they stay at 0 and every outcome lands in that column. The
      // row's factories are still passed to bombingDamage above, so they can go on limiting its
      // points.
      if (allowFactoryDestruction) factories += damage.factories;
    }
    counts[static_cast<std::size_t>(points)][static_cast<std::size_t>(factories)] += others;
  }
  return counts;
}

struct BruteForceCase {
  const char* name;
  std::vector<PlacedRow> rows;
  bool allowFactoryDestruction;
};

// Each case costs 10^n combinations, which is why none has more than three bombing rows.
const std::vector<BruteForceCase> kBruteForceCases{
    {"two strong rows", {{1, target(25, 0, 5)}, {2, target(25, 1, 5)}}, true},
    {"two rows, factories not counted", {{3, target(25, 0, 5)}, {8, target(19, 0, 4)}}, false},
    {"three rows capped by their factories",
     {{2, target(25, 0, 2)}, {5, target(14, 1, 1)}, {9, target(10, 0, 3)}},
     true},
    {"three middling rows, one intercepted",
     {{4, target(7, 0, 5)}, {6, target(4, 1, 5)}, {10, target(1, 0, 5)}},
     true},
    {"three rows of every kind",
     {{1, target(25, 1, 3)}, {7, target(12, 0, 5)}, {10, target(2, 0, 1)}},
     true},
};

TEST(RunDistribution, EqualsEveryCombinationOfTheDice) {
  for (const BruteForceCase& c : kBruteForceCases) {
    SCOPED_TRACE(c.name);
    const Targets targets = withRows(c.rows);
    for (std::size_t i = 0; i < kTargetRows; ++i) {
      // Only the filler rows are checked. bruteForce leaves their dice out and merely multiplies
      // by their outcomes, which is right only if no face of theirs destroys anything.
      if (targets[i] != kNoFactors && targets[i] != kNoFactories) continue;
      for (int face = 0; face < kDieSides; ++face) {
        const BombingDamage none =
            bombingDamage(face, targets[i].SF, targets[i].Intercepted, targets[i].Fac);
        ASSERT_EQ(none, (BombingDamage{0, 0})) << "row " << i + 1 << " is meant to destroy nothing";
      }
    }
    const JointCounts expected = bruteForce(c.rows, c.allowFactoryDestruction);
    const RunDistribution run = RunDistribution::ofRun(targets, c.allowFactoryDestruction);
    // Built from the brute-force counts and not from the run, so that total() is checked
    // independently. Several pairs can share a total: with a repair cost of 4, 4 points alone and
    // 1 factory alone both add to entry 4.
    std::array<std::uint64_t, kMostRunTotal + 1> totals{};
    for (int p = 0; p <= kMostRunPoints; ++p) {
      for (int f = 0; f <= kMostRunFactories; ++f) {
        const std::uint64_t ways =
            expected[static_cast<std::size_t>(p)][static_cast<std::size_t>(f)];
        ASSERT_EQ(run.count(p, f), ways) << p << " points, " << f << " factories";
        // The index is formed for every pair, including those no dice can reach, so kMostRunTotal
        // must be at least kMostRunPoints + kFactoryRepairCost * kMostRunFactories.
        totals[static_cast<std::size_t>(p + kFactoryRepairCost * f)] += ways;
      }
    }
    const FigureDistribution total = run.total();
    // Starts with all outcomes, since every total is at least 0, and loses the ways of k only
    // after k is checked: "at least k" includes k itself.
    std::uint64_t atLeast = kRunDiceOutcomes;
    for (int k = 0; k <= kMostRunTotal; ++k) {
      const std::uint64_t ways = totals[static_cast<std::size_t>(k)];
      ASSERT_EQ(total.count(k), ways) << "total " << k;
      // Exact equality is fair here: the counts are at most 10^10, which a double holds without
      // rounding, so dividing the same count by 1e10 gives the same double.
      ASSERT_EQ(total.probability(k), static_cast<double>(ways) / 1e10) << "total " << k;
      ASSERT_EQ(total.atLeast(k), static_cast<double>(atLeast) / 1e10) << "total " << k;
      atLeast -= ways;
    }
  }
}

// Each figure's counts cover every outcome once, and its highest value is reached.
void expectWhole(const FigureDistribution& figure, const char* name) {
  std::uint64_t outcomes = 0;
  for (int k = 0; k <= figure.highest(); ++k) outcomes += figure.count(k);
  EXPECT_EQ(outcomes, kRunDiceOutcomes) << name;
  EXPECT_GT(figure.count(figure.highest()), 0u) << name;
  // One past the highest value must still be a legal question, answered with 0, even when the
  // highest value is the largest the figure can have.
  EXPECT_EQ(figure.count(figure.highest() + 1), 0u) << name;
  EXPECT_EQ(figure.atLeast(0), 1.0) << name;
  EXPECT_EQ(figure.atLeast(figure.highest() + 1), 0.0) << name;
}

struct SettingsCase {
  const char* name;
  Targets targets;
  bool allowFactoryDestruction;
};

Targets everyRow(BombardmentTarget t) {
  Targets targets{};
  targets.fill(t);
  return targets;
}

// The targets of the mixture differ from row to row, so rows swapped or shifted by one would show
// in the row-by-row comparison, which the uniform settings cannot reveal.
const std::vector<SettingsCase> kSettings{
    {"defaults", kBombardmentDefaults.targets, true},
    {"defaults, factories not counted", kBombardmentDefaults.targets, false},
    {"every row at its strongest", everyRow(target(25, 0, 5)), true},
    {"every row intercepted", everyRow(target(25, 1, 5)), true},
    {"nothing bombs", everyRow(target(0, 0, 5)), true},
    {"a mixture",
     {target(25, 0, 5), target(25, 1, 4), target(24, 0, 3), target(19, 1, 2), target(18, 0, 1),
      target(13, 1, 5), target(10, 0, 0), target(7, 1, 5), target(3, 0, 5), target(1, 0, 5)},
     true},
};

// The run's mean and spread from its counts, and each row's from its own,
// are exactly those that exactBombardmentOdds works out from the faces alone.
TEST(RunDistribution, MeansAndSpreadsAreTheExactOdds) {
  struct Figure {
    const char* name;
    FigureDistribution (RunDistribution::*of)() const;
    FigureOdds BombardmentLineOdds::*odds;
  };
  // Pairs each accessor of the distribution with the matching member of the exact odds, so one
  // loop checks all three figures.
  const Figure figures[] = {
      {"points", &RunDistribution::points, &BombardmentLineOdds::points},
      {"factories", &RunDistribution::factories, &BombardmentLineOdds::factories},
      {"total", &RunDistribution::total, &BombardmentLineOdds::total}};
  for (const SettingsCase& c : kSettings) {
    SCOPED_TRACE(c.name);
    // Entry 0 holds the odds of the whole run and entries 1 to 10 those of the rows, hence the row
    // - 1 when indexing the targets below.
    const auto exact = exactBombardmentOdds(c.targets, c.allowFactoryDestruction);
    const RunDistribution run = RunDistribution::ofRun(c.targets, c.allowFactoryDestruction);
    for (const Figure& figure : figures) {
      const FigureDistribution distribution = (run.*figure.of)();
      expectWhole(distribution, figure.name);
      EXPECT_EQ(distribution.odds(), exact[0].*figure.odds) << figure.name;
      EXPECT_EQ(distribution.mean(), (exact[0].*figure.odds).mean()) << figure.name;
      for (std::size_t row = 1; row <= kTargetRows; ++row) {
        const RunDistribution alone =
            RunDistribution::ofRow(c.targets[row - 1], c.allowFactoryDestruction);
        const FigureDistribution rowFigure = (alone.*figure.of)();
        // A single row's counts must also add up to kRunDiceOutcomes, not to 10: each face of its
        // die stands for 10^9 outcomes.
        expectWhole(rowFigure, figure.name);
        EXPECT_EQ(rowFigure.odds(), exact[row].*figure.odds) << figure.name << " of row " << row;
      }
    }
  }
}

// A figure alone and the reach of each pair, worked out without the joint
// counts, are the joint counts' figure and the pairs it counts.
TEST(RunDistribution, AFigureAloneAndWhatCanBeDestroyedAreTheJointCounts) {
  const struct {
    const char* name;
    FigureDistribution (RunDistribution::*of)() const;
    RunFigure figure;
  } figures[] = {{"points", &RunDistribution::points, RunFigure::points},
                 {"factories", &RunDistribution::factories, RunFigure::factories},
                 {"total", &RunDistribution::total, RunFigure::total}};
  for (const SettingsCase& c : kSettings) {
    SCOPED_TRACE(c.name);
    const RunDistribution run = RunDistribution::ofRun(c.targets, c.allowFactoryDestruction);
    for (const auto& figure : figures) {
      const FigureDistribution joint = (run.*figure.of)();
      const FigureDistribution alone =
          FigureDistribution::ofRun(c.targets, c.allowFactoryDestruction, figure.figure);
      EXPECT_EQ(alone.highest(), joint.highest()) << figure.name;
      // Goes one past the largest total for all three figures, so the counts above a figure's
      // highest value are compared as well.
      for (int k = 0; k <= kMostRunTotal + 1; ++k) {
        ASSERT_EQ(alone.count(k), joint.count(k)) << figure.name << " " << k;
      }
    }
    // The bounds reach one step outside the table on each side, so count and canDestroy must both
    // accept negative and too large arguments, and agree on them.
    for (int p = -1; p <= kMostRunPoints + 1; ++p) {
      for (int f = -1; f <= kMostRunFactories + 1; ++f) {
        ASSERT_EQ(RunDistribution::canDestroy(c.targets, c.allowFactoryDestruction, p, f),
                  run.count(p, f) > 0)
            << p << " points, " << f << " factories";
      }
    }
  }
}

TEST(RunDistribution, FactoriesCountOnlyWhileTheirDestructionIsAllowed) {
  // The strongest rows are used because they would destroy factories if allowed; with weak rows
  // the zeros below would prove little.
  const RunDistribution run = RunDistribution::ofRun(everyRow(target(25, 0, 5)), false);
  EXPECT_EQ(run.factories().highest(), 0);
  EXPECT_EQ(run.factories().probability(0), 1.0);
  // With no factories there is no repair cost to add, so the total has to match the points count
  // for count.
  for (int k = 0; k <= kMostRunPoints; ++k) {
    EXPECT_EQ(run.total().count(k), run.points().count(k)) << k;
  }
}

TEST(RunDistribution, ARowThatCannotDestroyIsAPointMassAtZero) {
  // No factors, neither factors nor factories, and full factors with no factories.
  for (const BombardmentTarget& row : {target(0, 0, 5), target(0, 1, 0), target(25, 0, 0)}) {
    const RunDistribution alone = RunDistribution::ofRow(row, true);
    EXPECT_EQ(alone.count(0, 0), kRunDiceOutcomes) << row.SF << " factors, " << row.Fac;
    EXPECT_EQ(alone.total().highest(), 0);
  }
}

struct PercentileCase {
  const char* name;
  RunDistribution distribution;
  FigureDistribution (RunDistribution::*figure)() const;
  int p10, median, p90;
};

// Worked out from the table by hand. Where P(<= k) reaches a percentile exactly,
// that k is the percentile.
TEST(FigureDistribution, PercentilesAreTheSmallestValuesReachingTheirShare) {
  // The 25-factor total meets all three shares exactly: P(<= 1) is 1/10, P(<= 3) is 5/10 and P(<=
  // 13) is 9/10. A percentile that asked for more than its share would give 2, 7 and 17 instead of
  // 1, 3 and 13. In the case of two rows of 1 factor, 49 % falls short of the median, so that is
  // 1, and 91 % already covers the ninetieth percentile.
  const PercentileCase cases[] = {
      // 1 point on 8 to 10: 0 in 7 of 10 rolls.
      {"1 factor, intercepted", RunDistribution::ofRow(target(1, 1, 5), true),
       &RunDistribution::points, 0, 0, 1},
      // Modified die 2 to 11: 0 on 2 to 6, 1 on 7 to 9, 2 on 10 and 11; P(0) is exactly 1/2.
      {"2 factors", RunDistribution::ofRow(target(2, 0, 5), true), &RunDistribution::points, 0, 0,
       2},
      {"19 factors, one factory", RunDistribution::ofRow(target(19, 0, 1), true),
       &RunDistribution::points, 1, 1, 1},
      // Totals 1, 2, 2, 3, 3, 7, 8, 12, 13, 17 over the faces.
      {"25 factors, total", RunDistribution::ofRow(target(25, 0, 5), true), &RunDistribution::total,
       1, 3, 13},
      // Points 1, 2, 2, 3, 3, 3, 4, 4, 5, 5.
      {"25 factors, points", RunDistribution::ofRow(target(25, 0, 5), true),
       &RunDistribution::points, 1, 3, 5},
      // Two rolls of 1 point in 3 of 10: 0, 1, 2 points with 49, 42 and 9 %.
      {"two rows of 1 factor",
       RunDistribution::ofRun(withRows({{1, target(1, 1, 5)}, {2, target(1, 1, 5)}}), true),
       &RunDistribution::points, 0, 1, 1},
      {"nothing bombs", RunDistribution::ofRun(everyRow(target(0, 0, 5)), true),
       &RunDistribution::total, 0, 0, 0},
  };
  for (const PercentileCase& c : cases) {
    const FigureDistribution figure = (c.distribution.*c.figure)();
    EXPECT_EQ(figure.percentile(kTenthPercentile), c.p10) << c.name;
    EXPECT_EQ(figure.percentile(kMedian), c.median) << c.name;
    EXPECT_EQ(figure.percentile(kNinetiethPercentile), c.p90) << c.name;
  }
}

// With the window's defaults a run destroys 14.9 on average, 9 or less in
// 10.6 % of runs and 21 or more in 10.1 %.
TEST(RunDistribution, TheDefaultsSpread) {
  const FigureDistribution total =
      RunDistribution::ofRun(kBombardmentDefaults.targets, true).total();
  EXPECT_EQ(total.odds().meanTenths, 149);
  // One minus "10 or more" is the chance of 9 or less. The tolerance is half of the last digit
  // quoted above, 0.05 %.
  EXPECT_NEAR(1.0 - total.atLeast(10), 0.106, 0.0005);
  EXPECT_NEAR(total.atLeast(21), 0.101, 0.0005);
  EXPECT_EQ(total.percentile(kTenthPercentile), 9);
  // Follows from the tail: 21 or more has a chance of about 0.101, so 20 or less reaches only
  // 0.899, just short of 0.9. A small change to the defaults or the damage table can therefore
  // move this percentile.
  EXPECT_EQ(total.percentile(kNinetiethPercentile), 21);
}

}  // namespace
}  // namespace quellstone
