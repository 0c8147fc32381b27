// The exact odds: checked by hand where the rules are simple enough, and for
// every setting against what must hold whatever the dice.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "air_combat_odds.h"
#include "air_combat_table.h"
#include "bombardment_odds.h"
#include "every_air_setting.h"
#include "scripted_dice.h"

namespace quellstone {
namespace {

// Every run ends with exactly one outcome per side, so each side's four
// chances add up to one: exactly as fractions, within 1e-12 as doubles.
TEST(ExactAirCombatOdds, EachSidesOutcomesAddUpToOne) {
  for (const AirCombatSettings& settings : testing::everyAirCombatSetting(1)) {
    SCOPED_TRACE(testing::describeSetting(settings));
    const AirCombatOdds odds = exactAirCombatOdds(settings);
    const auto& n = odds.numerators;
    ASSERT_GT(odds.denominator, 0);
    ASSERT_EQ(n[kAX2] + n[kAX1] + n[kAA] + n[kAC], odds.denominator);
    ASSERT_EQ(n[kDX2] + n[kDX1] + n[kDA] + n[kDC], odds.denominator);
    for (const std::int64_t numerator : n) ASSERT_GE(numerator, 0);
    double active = 0;
    double inactive = 0;
    for (int i = 0; i < 4; ++i) {
      active += odds.probability(static_cast<TallyIndex>(i));
      inactive += odds.probability(static_cast<TallyIndex>(i + 4));
    }
    ASSERT_NEAR(active, 1.0, 1e-12);
    ASSERT_NEAR(inactive, 1.0, 1e-12);
  }
}

// The dice of a round's rolls by their totals, two dice per roll, from a
// prefix of totals; a round that wants more rolls than it has is noted.
class TotalsDice {
 public:
  explicit TotalsDice(const std::vector<int>& totals) : m_dice(testing::diceForTotals(totals)) {}

  int DieRoll(int) {
    if (m_next < m_dice.size()) return m_dice[m_next++];
    m_ranOut = true;
    return 0;
  }
  bool ranOut() const { return m_ranOut; }

 private:
  std::vector<int> m_dice;
  std::size_t m_next = 0;
  bool m_ranOut = false;
};

// Every way a round can go, by the literal rules: each pair of counters that
// it decides with its chance, and the chance that it decides anything. A
// round that decides nothing is played again as if it were the first.
struct RoundOutcomes {
  std::array<double, kSideCounters * kSideCounters> pairs{};
  double decides = 0;
};

TallyIndex addedCounter(const AirCombatTallies& tallies, int first) {
  for (int i = first; i < first + static_cast<int>(kSideCounters); ++i) {
    if (tally(tallies, static_cast<TallyIndex>(i)) == 1) return static_cast<TallyIndex>(i);
  }
  return kNoTally;
}

void playEveryRound(const AirCombatSettings& settings, std::vector<int>& totals, double chance,
                    RoundOutcomes& outcomes) {
  AirCombatState state;
  state.settings = settings;
  TotalsDice dice(totals);
  const int changed = FightRound(state, dice, settings.bounceAllowed, 0);
  if (dice.ranOut()) {
    for (int total = kLowestDiceTotal; total < kLowestDiceTotal + kDiceTotals; ++total) {
      totals.push_back(total);
      playEveryRound(settings, totals, chance * diceTotalChancesInHundred(total) / 100, outcomes);
      totals.pop_back();
    }
    return;
  }
  if (changed == 0) return;
  // A side that the deciding round left untouched has cleared through.
  const TallyIndex active = addedCounter(state.tallies, kAX2);
  const TallyIndex inactive = addedCounter(state.tallies, kDX2);
  outcomes.pairs[AirCombatJointOdds::pairIndex(active == kNoTally ? kAC : active,
                                               inactive == kNoTally ? kDC : inactive)] += chance;
  outcomes.decides += chance;
}

// The chance of each pair against every dice total of every roll that a round
// of the rules can make: for every combat value and switch where the aircraft
// fight, each hex control in turn with the combat values.
TEST(ExactAirCombatJointOdds, EachPairAsTheRulesPlayEveryRound) {
  for (const AirCombatSettings& settings : testing::everyAirCombatSetting(1)) {
    if (bothBombers(settings) ||
        (settings.combatValue - kMinCombatValue) % 3 != settings.hexControl) {
      continue;
    }
    SCOPED_TRACE(testing::describeSetting(settings));
    RoundOutcomes outcomes;
    std::vector<int> totals;
    playEveryRound(settings, totals, 1.0, outcomes);
    const AirCombatJointOdds odds = exactAirCombatJointOdds(settings);
    for (std::size_t pair = 0; pair < outcomes.pairs.size(); ++pair) {
      SCOPED_TRACE(pair);
      const double byTheRules = outcomes.pairs[pair] / outcomes.decides;
      ASSERT_EQ(odds.numerators[pair] == 0, byTheRules == 0);
      ASSERT_NEAR(
          static_cast<double>(odds.numerators[pair]) / static_cast<double>(odds.denominator),
          byTheRules, 1e-13);
    }
  }
}

TEST(ExactAirCombatOdds, TwoBombersBothClearThrough) {
  AirCombatSettings settings = kAirCombatDefaults;
  settings.inactiveBomber = 1;
  const AirCombatOdds odds = exactAirCombatOdds(settings);
  EXPECT_EQ(odds.probability(kAC), 1.0);
  EXPECT_EQ(odds.probability(kDC), 1.0);
  EXPECT_EQ(odds.probability(kAX2) + odds.probability(kDA), 0.0);
  EXPECT_EQ(exactAirCombatJointOdds(settings).probability(kAC, kDC), 1.0);
}

// Two fighters at CV 0 without bounce combat: each round rolls at the active
// aircraft, then at the inactive one, both in column 0, where out of 100 dice
// "ax2" comes up 6 times, "dx2" 9, "ax1" 6, "dx1" 4, "aa" 11, "da" 20 and
// nothing that counts at a fighter 44. A round decides unless both miss.
TEST(ExactAirCombatOdds, TwoFightersWithoutBounceByHand) {
  const AirCombatSettings settings{.combatValue = 0,
                                   .runs = 1,
                                   .bounceAllowed = 0,
                                   .nightMission = 0,
                                   .hexControl = kInactiveSideHex,
                                   .activeBomber = 0,
                                   .inactiveBomber = 0,
                                   .activeNightfighter = 0,
                                   .inactiveNightfighter = 0};
  const AirCombatOdds odds = exactAirCombatOdds(settings);
  const double decides = 1.0 - 0.44 * 0.44;
  // Over the inactive side's hex a "dx2" kills the active pilot but spares the inactive one.
  EXPECT_NEAR(odds.probability(kAX2), (0.06 + 0.09) / decides, 1e-15);
  EXPECT_NEAR(odds.probability(kAX1), (0.06 + 0.04) / decides, 1e-15);
  EXPECT_NEAR(odds.probability(kAA), 0.31 / decides, 1e-15);
  EXPECT_NEAR(odds.probability(kAC), 0.44 * 0.56 / decides, 1e-15);
  EXPECT_NEAR(odds.probability(kDX2), 0.06 / decides, 1e-15);
  EXPECT_NEAR(odds.probability(kDX1), (0.09 + 0.06 + 0.04) / decides, 1e-15);
  EXPECT_NEAR(odds.probability(kDA), 0.31 / decides, 1e-15);
  EXPECT_NEAR(odds.probability(kDC), 0.56 * 0.44 / decides, 1e-15);
}

BombardmentTarget target(std::int32_t sf, std::int32_t intercepted, std::int32_t fac) {
  return {.SF = sf, .Intercepted = intercepted, .Fac = fac};
}

std::array<BombardmentTarget, kTargetRows> rows(std::initializer_list<BombardmentTarget> first) {
  std::array<BombardmentTarget, kTargetRows> targets{};
  std::copy(first.begin(), first.end(), targets.begin());
  return targets;
}

// The long-run averages per roll that the bombardment table gives.
TEST(ExactBombardmentOdds, MeansOfTheTable) {
  const auto odds = exactBombardmentOdds(rows({target(25, 0, 5), target(25, 1, 5), target(12, 0, 5),
                                               target(1, 1, 5), target(25, 0, 0), target(0, 0, 5)}),
                                         true);
  struct Expected {
    std::size_t row;
    std::int64_t pointsTenths, factoriesTenths;
  };
  for (const Expected& e : {Expected{1, 32, 9}, Expected{2, 28, 6}, Expected{3, 19, 2},
                            Expected{4, 3, 0}, Expected{5, 0, 0}, Expected{6, 0, 0}}) {
    SCOPED_TRACE(e.row);
    EXPECT_EQ(odds[e.row].points.meanTenths, e.pointsTenths);
    EXPECT_EQ(odds[e.row].factories.meanTenths, e.factoriesTenths);
    EXPECT_EQ(odds[e.row].total.meanTenths, e.pointsTenths + 4 * e.factoriesTenths);
  }
  EXPECT_EQ(odds[0].points.meanTenths, 32 + 28 + 19 + 3);
  EXPECT_EQ(odds[0].factories.meanTenths, 9 + 6 + 2);
}

TEST(ExactBombardmentOdds, SpreadOfOneRollAndOfTheTotals) {
  // 19 factors and 1 factory, not intercepted: always exactly 1 point.
  // 1 factor, intercepted: 1 point on 8 to 10, so 0.3 points with variance 0.21.
  const auto odds = exactBombardmentOdds(rows({target(19, 0, 1), target(1, 1, 5)}), true);
  EXPECT_EQ(odds[1].points.varianceHundredths, 0);
  EXPECT_EQ(odds[2].points.varianceHundredths, 21);
  EXPECT_NEAR(odds[2].points.standardDeviation(), std::sqrt(0.21), 1e-15);
  // The rows roll their own dice: the totals' variance is the rows' sum.
  EXPECT_EQ(odds[0].points.varianceHundredths, 21);
}

// 25 factors and 5 factories, not intercepted: factories 1 on 7-8, 2 on 9-10, 3 on 11
// (the modified die is 2 to 11), so 0.9 factories per roll.
TEST(ExactBombardmentOdds, FactoriesCountOnlyWhenTheirDestructionIsAllowed) {
  const auto targets = rows({target(25, 0, 5)});
  const auto allowed = exactBombardmentOdds(targets, true);
  const auto refused = exactBombardmentOdds(targets, false);
  EXPECT_EQ(allowed[1].factories.meanTenths, 9);
  EXPECT_EQ(refused[1].factories.meanTenths, 0);
  EXPECT_EQ(refused[1].factories.varianceHundredths, 0);
  EXPECT_EQ(refused[1].total.meanTenths, refused[1].points.meanTenths);
  EXPECT_EQ(refused[1].total.varianceHundredths, refused[1].points.varianceHundredths);
}

}  // namespace
}  // namespace quellstone
