// The exact odds against long series played by the literal rules, roll by
// roll: at fixed seeds, so the verdicts never change, with thresholds where a
// correct engine would fail once in a million.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "air_combat.h"
#include "air_combat_odds.h"
#include "bombardment.h"
#include "bombardment_distribution.h"
#include "bombardment_odds.h"
#include "scripted_dice.h"

namespace quellstone {
namespace {

constexpr std::int32_t kRuns = 1'000'000;

// Chi-square values that a correct engine exceeds with probability 1e-6, by
// degrees of freedom (1 to 3).
constexpr double kChiSquareCritical[] = {0.0, 23.928, 27.631, 30.665};
// The two-sided normal quantile for the same probability.
constexpr double kNormalCritical = 4.892;

// Every CV, each with four of the other settings in turn, so that every value
// of every setting meets many CVs.
std::vector<AirCombatSettings> broadTable() {
  constexpr std::array<std::array<std::int32_t, 2>, 3> kAircraft{{{0, 0}, {0, 1}, {1, 0}}};
  std::vector<AirCombatSettings> table;
  int index = 0;
  for (std::int32_t cv = kMinCombatValue; cv <= kMaxCombatValue; ++cv) {
    for (int turn = 0; turn < 4; ++turn, ++index) {
      const auto& aircraft = kAircraft[static_cast<std::size_t>(index / 3 % 3)];
      table.push_back({.combatValue = cv,
                       .runs = kRuns,
                       .bounceAllowed = (index + 1) % 2,
                       .nightMission = index / 2 % 2,
                       .hexControl = index % 3,
                       .activeBomber = aircraft[0],
                       .inactiveBomber = aircraft[1],
                       .activeNightfighter = index / 5 % 2,
                       .inactiveNightfighter = index / 10 % 2});
    }
  }
  table.push_back({.combatValue = 3,
                   .runs = kRuns,
                   .bounceAllowed = 1,
                   .nightMission = 1,
                   .hexControl = 0,
                   .activeBomber = 1,
                   .inactiveBomber = 1,
                   .activeNightfighter = 0,
                   .inactiveNightfighter = 0});
  return table;
}

// One side's four counts against its four chances. Outcomes that cannot
// happen must not have happened; the others give the chi-square.
void expectSideMatches(const AirCombatTallies& tallies, const AirCombatOdds& odds, int first) {
  AirCombatTallies counts = tallies;
  double chiSquare = 0;
  int possible = 0;
  for (int i = first; i < first + 4; ++i) {
    const auto index = static_cast<TallyIndex>(i);
    const double expected = odds.probability(index) * kRuns;
    const double observed = tally(counts, index);
    if (odds.numerators[static_cast<std::size_t>(i)] == 0) {
      EXPECT_EQ(observed, 0) << "counter " << i << " cannot be reached";
      continue;
    }
    ++possible;
    chiSquare += (observed - expected) * (observed - expected) / expected;
  }
  const int degreesOfFreedom = possible - 1;
  EXPECT_LE(chiSquare, kChiSquareCritical[degreesOfFreedom])
      << "side starting at counter " << first << ", " << degreesOfFreedom << " degrees of freedom";
}

TEST(SamplingMatchesExactOdds, AirCombatChiSquare) {
  std::uint32_t seed = 20'240'601;
  for (const AirCombatSettings& settings : broadTable()) {
    SCOPED_TRACE(::testing::Message()
                 << "cv " << settings.combatValue << " bounce " << settings.bounceAllowed
                 << " night " << settings.nightMission << " hex " << settings.hexControl
                 << " bombers " << settings.activeBomber << settings.inactiveBomber
                 << " nightfighters " << settings.activeNightfighter
                 << settings.inactiveNightfighter << " seed " << seed);
    AirCombatState state;
    state.settings = settings;
    LcgRandom random(seed++);
    testing::PlainDice dice(random);
    RunTestSeries(state, dice);
    const AirCombatOdds odds = exactAirCombatOdds(settings);
    expectSideMatches(state.tallies, odds, kAX2);
    expectSideMatches(state.tallies, odds, kDX2);
  }
}

struct BombardmentCase {
  std::array<std::int32_t, kTargetRows> SF, Fac, Intercepted;
  bool allowFactoryDestruction;
};

// Each sampled mean within its margin at one in a million of the exact mean;
// a figure without spread must come out exactly.
void expectMeanMatches(std::int32_t sum, const FigureOdds& odds, const char* figure, int slot) {
  const double mean = static_cast<double>(sum) / kRuns;
  const double margin = kNormalCritical * odds.standardDeviation() / std::sqrt(kRuns);
  EXPECT_LE(std::abs(mean - odds.mean()), margin)
      << figure << " of slot " << slot << ": sampled " << mean << ", exact " << odds.mean();
}

TEST(SamplingMatchesExactOdds, BombardmentMeans) {
  const std::vector<BombardmentCase> cases{
      {{1, 2, 4, 7, 10, 14, 19, 25, 25, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, true},
      {{25, 25, 24, 19, 18, 14, 13, 10, 9, 7},
       {5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
       {0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
       true},
      {{3, 6, 9, 12, 15, 18, 21, 24, 25, 25},
       {0, 1, 2, 3, 4, 5, 4, 3, 2, 1},
       {1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
       true},
      {{25, 20, 15, 10, 5, 25, 20, 15, 10, 5},
       {5, 4, 3, 2, 1, 5, 4, 3, 2, 1},
       {0, 0, 0, 0, 0, 1, 1, 1, 1, 1},
       false},
  };
  std::uint32_t seed = 77;
  for (const BombardmentCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    BombardmentState state;
    for (std::size_t row = 0; row < kTargetRows; ++row) {
      state.targets[row] = {.SF = c.SF[row], .Intercepted = c.Intercepted[row], .Fac = c.Fac[row]};
    }
    state.Runs = kRuns;
    LcgRandom random(seed++);
    testing::PlainDice dice(random);
    RunBombardment(state, dice, c.allowFactoryDestruction);
    DeriveBombardmentFigures(state, true);
    const auto odds = exactBombardmentOdds(state.targets, c.allowFactoryDestruction);
    for (std::size_t slot = 0; slot <= kTargetRows; ++slot) {
      const int s = static_cast<int>(slot);
      expectMeanMatches(state.BPdestr[slot], odds[slot].points, "points", s);
      expectMeanMatches(state.FacDestr[slot], odds[slot].factories, "factories", s);
      expectMeanMatches(state.Destr[slot], odds[slot].total, "total", s);
    }
  }
}

// The chi-square value that a correct engine exceeds with probability 1e-6, for
// any degrees of freedom: Wilson and Hilferty's cube-root approximation, which
// errs on the lenient side (32.8 against 30.7 at 3 degrees, within 1 % from 30 on).
double chiSquareCritical(int degreesOfFreedom) {
  constexpr double kNormalOneSided = 4.7534;  // P(Z > z) = 1e-6
  const double h = 2.0 / (9.0 * degreesOfFreedom);
  return degreesOfFreedom * std::pow(1.0 - h + kNormalOneSided * std::sqrt(h), 3);
}

// One figure of every run, counted by value: rows 1 .. 10 rolled one by one.
struct RunFigures {
  std::vector<std::int64_t> points, factories, total;

  explicit RunFigures(std::size_t values)
      : points(values, 0), factories(values, 0), total(values, 0) {}
};

RunFigures countRuns(BombardmentState& state, LcgRandom& random, std::int32_t runs,
                     bool allowFactoryDestruction) {
  RunFigures counts(kMostRunTotal + 1);
  for (std::int32_t run = 0; run < runs; ++run) {
    int points = 0;
    int factories = 0;
    for (int row = 1; row <= kTargetRows; ++row) {
      points += RollBombing(state, random, row);
      if (allowFactoryDestruction) factories += state.latestFactoriesDestroyed;
    }
    ++counts.points[static_cast<std::size_t>(points)];
    ++counts.factories[static_cast<std::size_t>(factories)];
    ++counts.total[static_cast<std::size_t>(points + kFactoryRepairCost * factories)];
  }
  return counts;
}

// Values the distribution cannot reach must not have come up; the others are
// taken from the lowest up into cells of at least five expected runs each (the
// last cell takes what remains), which give the chi-square.
void expectCountsMatch(const std::vector<std::int64_t>& observed,
                       const FigureDistribution& distribution, std::int32_t runs,
                       const char* figure) {
  for (std::size_t k = static_cast<std::size_t>(distribution.highest()) + 1; k < observed.size();
       ++k) {
    EXPECT_EQ(observed[k], 0) << figure << " " << k << " cannot be reached";
  }
  constexpr double kFewestExpected = 5.0;
  double chiSquare = 0;
  int cells = 0;
  double expected = 0;
  double seen = 0;
  for (int k = 0; k <= distribution.highest(); ++k) {
    expected += distribution.probability(k) * runs;
    seen += static_cast<double>(observed[static_cast<std::size_t>(k)]);
    const double rest = distribution.atLeast(k + 1) * runs;
    if (expected < kFewestExpected || (rest < kFewestExpected && k < distribution.highest())) {
      continue;
    }
    chiSquare += (seen - expected) * (seen - expected) / expected;
    ++cells;
    expected = 0;
    seen = 0;
  }
  if (cells < 2) return;  // one cell holds every run: nothing to compare
  const int degreesOfFreedom = cells - 1;
  EXPECT_LE(chiSquare, chiSquareCritical(degreesOfFreedom))
      << figure << ", " << degreesOfFreedom << " degrees of freedom";
}

TEST(SamplingMatchesExactOdds, BombardmentRunFiguresChiSquare) {
  constexpr std::int32_t kCountedRuns = 200'000;
  struct Case {
    const char* name;
    std::array<BombardmentTarget, kTargetRows> targets;
    bool allowFactoryDestruction;
  };
  std::array<BombardmentTarget, kTargetRows> strong{};
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    strong[row] = {.SF = 25 - static_cast<std::int32_t>(2 * row),
                   .Intercepted = static_cast<std::int32_t>(row % 2),
                   .Fac = 5 - static_cast<std::int32_t>(row / 2)};
  }
  const Case cases[] = {
      {"defaults", kBombardmentDefaults.targets, true},
      {"strong rows, some intercepted", strong, true},
      {"strong rows, factories not counted", strong, false},
  };
  std::uint32_t seed = 4'242;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << ", seed " << seed);
    BombardmentState state;
    state.targets = c.targets;
    LcgRandom random(seed++);
    const RunFigures counted = countRuns(state, random, kCountedRuns, c.allowFactoryDestruction);
    const RunDistribution exact = RunDistribution::ofRun(c.targets, c.allowFactoryDestruction);
    expectCountsMatch(counted.points, exact.points(), kCountedRuns, "points");
    expectCountsMatch(counted.factories, exact.factories(), kCountedRuns, "factories");
    expectCountsMatch(counted.total, exact.total(), kCountedRuns, "total");
  }
}

}  // namespace
}  // namespace quellstone
