// A game's luck: the figures of a small log against a count of every way its
// events could have gone, played by the rules; the sum's chances against the
// binomial where they are known to the last digit; and games played with the
// engine's own dice, whose figures must be as often worse as better.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <variant>
#include <vector>

#include "air_combat.h"
#include "bombardment.h"
#include "game_luck.h"
#include "played_events.h"
#include "scripted_dice.h"

namespace quellstone {
namespace {

// ---- A count of every way the events could have gone

// What the player would rather have more of: his aircraft cleared through and
// its outcome, the other aircraft hit, and whatever his own raids destroy.
bool helpsThePlayer(const LuckFigure& figure) {
  switch (figure.family) {
    case LuckFamily::myAircraft:
      return figure.measure == LuckMeasure::cleared || figure.measure == LuckMeasure::outcome;
    case LuckFamily::theirAircraft:
      return figure.measure == LuckMeasure::pilotKilled ||
             figure.measure == LuckMeasure::destroyed || figure.measure == LuckMeasure::aborted;
    case LuckFamily::myRaids: return true;
    case LuckFamily::theirRaids: return false;
  }
  return false;
}

// An aircraft's measures for the counter its side added, in the words of the
// rules: X2 the pilot killed, X2 or X1 destroyed, A aborted, C cleared through;
// the outcome ranks them 0 to 3 from the pilot killed.
int aircraftValue(LuckMeasure measure, TallyIndex counter) {
  const std::size_t rank = sideOffset(counter);
  switch (measure) {
    case LuckMeasure::pilotKilled: return rank == 0 ? 1 : 0;
    case LuckMeasure::destroyed: return rank <= 1 ? 1 : 0;
    case LuckMeasure::aborted: return rank == 2 ? 1 : 0;
    case LuckMeasure::cleared: return rank == 3 ? 1 : 0;
    default: return static_cast<int>(rank);
  }
}

int raidValue(LuckMeasure measure, int points, int factories) {
  switch (measure) {
    case LuckMeasure::points: return points;
    case LuckMeasure::factories: return factories;
    default: return points + 4 * factories;
  }
}

bool isAircraft(LuckFamily family) {
  return family == LuckFamily::myAircraft || family == LuckFamily::theirAircraft;
}

// One way an event could have gone: its chance and what it adds to each of
// the figures in kLuckFigures that its family has.
struct Way {
  double chance = 0;
  std::map<std::size_t, int> values;
};

std::vector<Way> waysOf(const AirCombatEvent& event) {
  const AirCombatJointOdds odds = exactAirCombatJointOdds(event.settings);
  std::vector<Way> ways;
  for (std::size_t a = 0; a < kSideCounters; ++a) {
    for (std::size_t i = 0; i < kSideCounters; ++i) {
      const auto active = static_cast<TallyIndex>(a);
      const auto inactive = static_cast<TallyIndex>(kSideCounters + i);
      Way way{odds.probability(active, inactive), {}};
      for (std::size_t f = 0; f < kLuckFigures.size(); ++f) {
        const LuckFigure& figure = kLuckFigures[f];
        if (!isAircraft(figure.family)) continue;
        const bool activeAircraft = event.mineActive == (figure.family == LuckFamily::myAircraft);
        way.values[f] = aircraftValue(figure.measure, activeAircraft ? active : inactive);
      }
      ways.push_back(way);
    }
  }
  return ways;
}

// Every face of the dice of the rows that have factors (the others destroy
// nothing whatever they roll), each combination played by the rules.
std::vector<Way> waysOf(const RaidEvent& event) {
  std::vector<std::size_t> rolling;
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    if (event.settings.targets[row].SF > 0) rolling.push_back(row);
  }
  const int combinations = static_cast<int>(std::pow(kDieSides, rolling.size()));
  const LuckFamily family = event.mineBombers ? LuckFamily::myRaids : LuckFamily::theirRaids;
  std::vector<Way> ways;
  for (int combination = 0; combination < combinations; ++combination) {
    std::vector<int> faces(kTargetRows, 0);
    for (std::size_t r = 0, rest = static_cast<std::size_t>(combination); r < rolling.size();
         ++r, rest /= kDieSides) {
      faces[rolling[r]] = static_cast<int>(rest % kDieSides);
    }
    BombardmentState state;
    state.targets = event.settings.targets;
    testing::ScriptedDice dice(faces);
    addBombardmentRuns(state, dice, 1, event.settings.allowFactoryDestruction);
    int points = 0;
    int factories = 0;
    for (std::size_t row = 1; row <= kTargetRows; ++row) {
      points += state.BPdestr[row];
      factories += state.FacDestr[row];
    }
    Way way{1.0 / combinations, {}};
    for (std::size_t f = 0; f < kLuckFigures.size(); ++f) {
      if (kLuckFigures[f].family != family) continue;
      way.values[f] = raidValue(kLuckFigures[f].measure, points, factories);
    }
    ways.push_back(way);
  }
  return ways;
}

// The chance of each value of each figure over every combination of the ways.
using Counted = std::map<std::size_t, std::map<int, double>>;

void countEveryCombination(const std::vector<std::vector<Way>>& events, std::size_t next,
                           double chance, std::map<std::size_t, int> sums, Counted& counted) {
  if (next == events.size()) {
    for (const auto& [figure, sum] : sums) counted[figure][sum] += chance;
    return;
  }
  for (const Way& way : events[next]) {
    std::map<std::size_t, int> with = sums;
    for (const auto& [figure, value] : way.values) with[figure] += value;
    countEveryCombination(events, next + 1, chance * way.chance, with, counted);
  }
}

AirCombatEvent airEvent(std::int32_t cv, bool bounce, bool activeBomber, bool mineActive,
                        TallyIndex active, TallyIndex inactive) {
  AirCombatEvent event;
  event.settings.combatValue = cv;
  event.settings.bounceAllowed = bounce ? 1 : 0;
  event.settings.activeBomber = activeBomber ? 1 : 0;
  event.mineActive = mineActive;
  event.activeEnded = active;
  event.inactiveEnded = inactive;
  return event;
}

// Two rows with factors; the others none.
RaidEvent raidEvent(BombardmentTarget first, BombardmentTarget second, bool mine, bool repairCost,
                    std::int32_t points, std::int32_t factories) {
  RaidEvent event;
  event.settings.targets = {};
  event.settings.targets[0] = first;
  event.settings.targets[4] = second;
  event.settings.includeRepairCost = repairCost;
  event.mineBombers = mine;
  event.points = points;
  event.factories = factories;
  return event;
}

// Three air combats with either side the player's, two raids of his (one
// without the repair cost, so that his raids have no total) and two on him.
std::vector<GameEvent> smallLog() {
  return {
      airEvent(-1, true, true, true, kAX1, kDC),
      airEvent(2, true, false, false, kAC, kDX2),
      airEvent(0, false, false, true, kAA, kDA),
      raidEvent({25, 0, 3}, {7, 1, 2}, true, true, 5, 1),
      raidEvent({14, 0, 5}, {0, 0, 0}, true, false, 3, 1),
      raidEvent({19, 1, 2}, {10, 0, 4}, false, true, 2, 0),
      raidEvent({25, 0, 5}, {4, 0, 1}, false, true, 6, 2),
  };
}

TEST(GameLuck, EveryFigureAsACountOfEveryWayTheEventsCouldHaveGone) {
  const std::vector<GameEvent> log = smallLog();
  for (const GameEvent& event : log) {
    std::visit([](const auto& e) { ASSERT_TRUE(outcomeHasChance(e)); }, event);
  }
  // The air combats, the player's raids and the raids on him apart: no
  // figure of one depends on another's events.
  std::array<std::vector<std::vector<Way>>, 3> groups;
  std::map<std::size_t, int> actual;
  for (const GameEvent& event : log) {
    const auto* raid = std::get_if<RaidEvent>(&event);
    groups[raid ? (raid->mineBombers ? 1 : 2) : 0].push_back(
        std::visit([](const auto& e) { return waysOf(e); }, event));
  }
  Counted counted;
  for (const auto& group : groups) countEveryCombination(group, 0, 1.0, {}, counted);
  for (const GameEvent& event : log) {
    if (const auto* air = std::get_if<AirCombatEvent>(&event)) {
      for (std::size_t f = 0; f < kLuckFigures.size(); ++f) {
        const LuckFigure& figure = kLuckFigures[f];
        if (!isAircraft(figure.family)) continue;
        const bool activeAircraft = air->mineActive == (figure.family == LuckFamily::myAircraft);
        actual[f] +=
            aircraftValue(figure.measure, activeAircraft ? air->activeEnded : air->inactiveEnded);
      }
    } else {
      const auto& raid = std::get<RaidEvent>(event);
      const LuckFamily family = raid.mineBombers ? LuckFamily::myRaids : LuckFamily::theirRaids;
      for (std::size_t f = 0; f < kLuckFigures.size(); ++f) {
        if (kLuckFigures[f].family != family) continue;
        actual[f] += raidValue(kLuckFigures[f].measure, raid.points, raid.factories);
      }
    }
  }
  // My raids have one without the repair cost: no total.
  const auto myRaidsTotal = static_cast<std::size_t>(
      std::find_if(kLuckFigures.begin(), kLuckFigures.end(),
                   [](const LuckFigure& f) {
                     return f.family == LuckFamily::myRaids && f.measure == LuckMeasure::total;
                   }) -
      kLuckFigures.begin());
  counted.erase(myRaidsTotal);

  const std::vector<FigureLuck> figures = gameLuck(log);
  ASSERT_EQ(figures.size(), counted.size());
  for (const FigureLuck& luck : figures) {
    SCOPED_TRACE(luck.figure);
    ASSERT_TRUE(counted.contains(luck.figure));
    const std::map<int, double>& chances = counted[luck.figure];
    const int value = actual[luck.figure];
    double expected = 0;
    double atMost = 0;
    double atLeast = 0;
    double equal = 0;
    for (const auto& [k, p] : chances) {
      expected += k * p;
      if (k <= value) atMost += p;
      if (k >= value) atLeast += p;
      if (k == value) equal += p;
    }
    const double worse = (helpsThePlayer(kLuckFigures[luck.figure]) ? atMost : atLeast) - equal / 2;
    EXPECT_EQ(luck.events, isAircraft(kLuckFigures[luck.figure].family) ? 3 : 2);
    EXPECT_EQ(luck.actual, value);
    EXPECT_NEAR(luck.expected, expected, 1e-12);
    EXPECT_NEAR(luck.atMost, atMost, 1e-12);
    EXPECT_NEAR(luck.atLeast, atLeast, 1e-12);
    EXPECT_NEAR(luck.worse, worse, 1e-12);
    for (const auto& [k, p] : chances) EXPECT_NEAR(luck.distribution.probability(k), p, 1e-13);
  }
}

// ---- The sum's chances where they are known exactly

double binomialChance(int n, int k) {
  return std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) -
                  n * std::log(2.0));
}

// A fair coin's chances are halves, so the chance of a few heads in many
// tosses is a whole number times a power of two: the tails hold it exactly,
// down to 2^-1000, where a transform's rounding would leave noise of 1e-17.
TEST(SumDistribution, AFairCoinsTailsToTheLastDigit) {
  constexpr int kTosses = 1000;
  SumDistribution heads(kTosses);
  const std::array<double, 2> coin{0.5, 0.5};
  for (int toss = 0; toss < kTosses; ++toss) heads.add(coin);
  EXPECT_EQ(heads.lowest(), 0);
  EXPECT_EQ(heads.highest(), kTosses);
  const std::array<double, 4> ways{1, kTosses, kTosses * (kTosses - 1) / 2.0,
                                   kTosses * (kTosses - 1) * (kTosses - 2) / 6.0};
  for (int k = 0; k < static_cast<int>(ways.size()); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(heads.probability(k), std::ldexp(ways[static_cast<std::size_t>(k)], -kTosses));
    EXPECT_EQ(heads.probability(kTosses - k), heads.probability(k));
  }
  EXPECT_EQ(heads.atMost(1), std::ldexp(1 + kTosses, -kTosses));
  EXPECT_EQ(heads.atLeast(kTosses - 1), heads.atMost(1));
  for (int k = 100; k <= 500; k += 50) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(heads.probability(k) / binomialChance(kTosses, k), 1.0, 1e-10);
  }
  EXPECT_NEAR(heads.atMost(kTosses), 1.0, 1e-14);
}

// Beyond what a double holds, the ends are left out; what is left keeps its digits.
TEST(SumDistribution, LeavesOutTheEndsThatNoDoubleHolds) {
  constexpr int kTosses = 1100;  // 2^-1100 is below the smallest normal double
  SumDistribution heads(kTosses);
  const std::array<double, 2> coin{0.5, 0.5};
  for (int toss = 0; toss < kTosses; ++toss) heads.add(coin);
  EXPECT_GT(heads.lowest(), 0);
  EXPECT_EQ(heads.probability(0), 0.0);
  EXPECT_EQ(heads.atMost(heads.lowest() - 1), 0.0);
  EXPECT_GE(heads.probability(heads.lowest()), std::numeric_limits<double>::min());
  for (int k = heads.lowest() + 20; k <= 550; k += 53) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(heads.probability(k) / binomialChance(kTosses, k), 1.0, 1e-10);
  }
  EXPECT_EQ(heads.highest(), kTosses - heads.lowest());
}

// ---- Games played with the engine's own dice

// An air combat or a raid of random settings, played once.
GameEvent playedEvent(std::mt19937_64& chooser, LcgRandom& dice) {
  if (testing::pick(chooser, 2) == 0) {
    const AirCombatSettings settings = testing::randomAirCombatSettings(chooser);
    return testing::playedAirCombat(settings, testing::pick(chooser, 2) == 0, dice);
  }
  BombardmentSettings settings = kBombardmentDefaults;
  settings.targets = testing::randomTargets(chooser);
  settings.allowFactoryDestruction = testing::pick(chooser, 4) != 0;
  settings.includeRepairCost =
      testing::pick(chooser, 10) != 0;  // so that many families have a total
  return testing::playedRaid(settings, testing::pick(chooser, 2) == 0, dice);
}

// Per figure over the games: the sum of `worse`, the sum of its variance under
// the exact odds, and the randomised transform of each game's sum.
struct Calibration {
  int games = 0;
  double worse = 0;
  double variance = 0;
  std::array<int, 10> bins{};
};

constexpr int kGames = 2000;
constexpr int kEventsPerGame = 20;

// If the exact odds are those the dice play by, a game's `worse` has mean 1/2
// and, for a sum whose values have chances p_k, variance (1 - sum p_k^3) / 12
// (equal sums counted half). Moving it by a uniform share of the chance of
// the game's own sum makes it exactly uniform: its ten bins of the games take
// a chi-square with 9 degrees of freedom.
TEST(GameLuck, GamesPlayedWithTheEnginesDiceAreAsOftenWorseAsBetter) {
  std::mt19937_64 chooser(39);
  // A uniform share in [0, 1) from the top 53 bits, the same with every library.
  const auto share = [&chooser] { return static_cast<double>(chooser() >> 11) * 0x1.0p-53; };
  LcgRandom dice(20'240'607);
  std::array<Calibration, kLuckFigures.size()> calibration{};
  for (int game = 0; game < kGames; ++game) {
    std::vector<GameEvent> events;
    for (int e = 0; e < kEventsPerGame; ++e) events.push_back(playedEvent(chooser, dice));
    for (const FigureLuck& luck : gameLuck(events)) {
      Calibration& figure = calibration[luck.figure];
      const SumDistribution& sum = luck.distribution;
      double cubes = 0;
      for (int k = sum.lowest(); k <= sum.highest(); ++k) cubes += std::pow(sum.probability(k), 3);
      const double equal = sum.probability(luck.actual);
      const double transformed = luck.worse - equal / 2 + share() * equal;
      ++figure.games;
      figure.worse += luck.worse;
      figure.variance += (1 - cubes) / 12;
      ++figure.bins[std::min<std::size_t>(static_cast<std::size_t>(transformed * 10), 9)];
    }
  }
  // A correct engine fails either check once in about 15,000 (4 standard
  // deviations; the chi-square's 99.99th percentile, 33.72).
  constexpr double kDeviations = 4.0;
  constexpr double kChiSquareCritical = 33.72;
  for (std::size_t f = 0; f < calibration.size(); ++f) {
    SCOPED_TRACE(f);
    const Calibration& figure = calibration[f];
    // Every figure comes up in hundreds of games at least: a tolerance of
    // 4 / sqrt(12 n), 0.026 for the 2000 games of the aircraft.
    ASSERT_GE(figure.games, 500);
    const double mean = figure.worse / figure.games;
    const double tolerance = kDeviations * std::sqrt(figure.variance) / figure.games;
    EXPECT_NEAR(mean, 0.5, tolerance);
    double chiSquare = 0;
    const double perBin = figure.games / 10.0;
    for (const int count : figure.bins) chiSquare += (count - perBin) * (count - perBin) / perBin;
    EXPECT_LE(chiSquare, kChiSquareCritical);
  }
}

}  // namespace
}  // namespace quellstone
