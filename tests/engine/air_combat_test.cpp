// Engagements between one active and one inactive aircraft, played on scripted
// dice, and series of them on the seeded generator; and the tally texts.
#include "air_combat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "every_air_setting.h"
#include "lcg_random.h"
#include "scripted_dice.h"

namespace quellstone {
namespace {

using testing::diceForTotals;

// A simulator state with fresh tallies.
AirCombatState stateWith(const AirCombatSettings& settings) {
  AirCombatState state;
  state.settings = settings;
  return state;
}

std::string describe(const AirCombatTallies& t) {
  return "AX2 " + std::to_string(t.AX2) + ", AX1 " + std::to_string(t.AX1) + ", AA " +
         std::to_string(t.AA) + ", AC " + std::to_string(t.AC) + " | DX2 " + std::to_string(t.DX2) +
         ", DX1 " + std::to_string(t.DX1) + ", DA " + std::to_string(t.DA) + ", DC " +
         std::to_string(t.DC);
}

struct EngagementCase {
  const char* behaviour;
  AirCombatSettings settings;
  std::vector<int> totals;  // in the order the engagement rolls them
  AirCombatTallies expected;
};

// Unless a case says otherwise: two fighters, combat values equal, sea area,
// bounce combat allowed, day. The comments give the column each total is read
// in and what it would read in the column a slip of one would use.
const EngagementCase kEngagements[] = {
    {"a round that affects nobody is followed by another",
     {.bounceAllowed = 1},
     {13, 13, 16, 16},  // "-", "-"; then "dx2" at each aircraft over the sea
     {.AX2 = 1, .DX2 = 1}},
    {"the inactive aircraft fires in column -CV and the active one in column CV",
     {.combatValue = -5, .bounceAllowed = 1},
     {6, 6},  // +5: "dx1" (at -5 "da"); -5: "da" (at +5 "dx1")
     {.AX1 = 1, .DA = 1}},
    {"an aircraft left unaffected while the other is hit clears through",
     {.bounceAllowed = 1},
     {13, 5},  // "-" at the active aircraft, "dx1" at the inactive one
     {.AC = 1, .DX1 = 1}},
    {"the roll at the inactive aircraft follows a hit on the active one",
     {.bounceAllowed = 1},
     {8, 13},  // "da" at the active aircraft, then "-"
     {.AA = 1, .DC = 1}},

    {"dx2 kills both pilots over the sea",
     {.bounceAllowed = 1, .hexControl = kSeaArea},
     {16, 16},
     {.AX2 = 1, .DX2 = 1}},
    {"dx2 spares the active pilot over the active side's hex",
     {.bounceAllowed = 1, .hexControl = kActiveSideHex},
     {16, 16},
     {.AX1 = 1, .DX2 = 1}},
    {"dx2 spares the inactive pilot over the inactive side's hex",
     {.bounceAllowed = 1, .hexControl = kInactiveSideHex},
     {16, 16},
     {.AX2 = 1, .DX1 = 1}},
    {"ax2 kills the pilot over the active side's hex",
     {.bounceAllowed = 1, .hexControl = kActiveSideHex},
     {18, 18},
     {.AX2 = 1, .DX2 = 1}},
    {"ax2 kills the pilot over the inactive side's hex",
     {.bounceAllowed = 1, .hexControl = kInactiveSideHex},
     {18, 18},
     {.AX2 = 1, .DX2 = 1}},

    {"ac from a fighter at a fighter starts no bounce round",
     {.bounceAllowed = 1},
     {9, 9, 16, 16},
     {.AX2 = 1, .DX2 = 1}},
    {"dc at the active fighter brings a bounce round in columns -CV and CV+1",
     {.bounceAllowed = 1},
     // dc; bounce: 0 "da" (at -1 "-"), +1 "dx1" (at 0 "aa"); own roll skipped
     {10, 8, 6},
     {.AA = 1, .DX1 = 1}},
    {"a bounce round from the roll at the active aircraft reads column -CV, not -CV+1",
     {.bounceAllowed = 1},
     // dc; bounce: 0 "aa" (at +1 "dx1"), +1 "-" (at +2 "da"); own roll 0 "-"
     {10, 6, 13, 13},
     {.AA = 1, .DC = 1}},
    {"a bounce round that hits the inactive aircraft skips the round's own roll at it",
     {.bounceAllowed = 1},
     {10, 13, 6},  // dc; bounce: "-", "dx1"; nothing more is drawn
     {.AC = 1, .DX1 = 1}},
    {"dc at the inactive fighter brings a bounce round in columns -CV+1 and CV-1",
     {.bounceAllowed = 1},
     // "-", dc; bounce: +1 "dx1" (at 0 "aa"), -1 "aa" (at 0 and +1 "dx2")
     {13, 10, 6, 16},
     {.AX1 = 1, .DA = 1}},
    {"a bounce round from the roll at the inactive aircraft is not one column further out",
     {.bounceAllowed = 1},
     // "-", dc; bounce: +1 "-" (at +2 "da"), -1 "dx1" (at -2 "aa")
     {13, 10, 13, 5},
     {.AC = 1, .DX1 = 1}},
    {"no bounce round once the run has counted something",
     {.bounceAllowed = 1},
     {8, 10},  // "da" at the active aircraft, then "dc" at the inactive fighter
     {.AA = 1, .DC = 1}},
    {"without bounce combat dc counts nothing and starts nothing",
     {.bounceAllowed = 0},
     {10, 10, 16, 16},
     {.AX2 = 1, .DX2 = 1}},
    {"a bounce round starts none of its own, and each roll of a round may start one",
     {.bounceAllowed = 1},
     // dc; bounce: "-", +1 "dc"; own roll dc; bounce: +1 "dx1", -1 "aa"
     {10, 13, 12, 10, 6, 16},
     {.AX1 = 1, .DA = 1}},

    {"ac from an inactive bomber at the active fighter brings a bounce round",
     {.bounceAllowed = 1, .inactiveBomber = 1},
     {9, 8, 10},  // ac; bounce: "da" at the fighter, "ac" at the bomber; own roll skipped
     {.AA = 1, .DC = 1}},
    {"dc from an inactive bomber at the active fighter brings a bounce round",
     {.bounceAllowed = 1, .inactiveBomber = 1},
     {10, 13, 13, 16},  // dc; bounce: "-", "-"; own roll "dx2" at the bomber
     {.AC = 1, .DX2 = 1}},
    {"ac at the inactive bomber clears it through",
     {.bounceAllowed = 1, .inactiveBomber = 1},
     {13, 9},
     {.AC = 1, .DC = 1}},
    {"dc at the inactive bomber clears it through",
     {.bounceAllowed = 1, .inactiveBomber = 1},
     {13, 10},
     {.AC = 1, .DC = 1}},
    {"ac from the active bomber at the inactive fighter brings a bounce round",
     {.bounceAllowed = 1, .activeBomber = 1},
     {13, 9, 10, 6},  // "-", ac; bounce: +1 "ac" at the bomber, -1 "aa" at the fighter
     {.AC = 1, .DA = 1}},
    {"a bomber cleared through by a roll is not counted again at the end of the run",
     {.bounceAllowed = 1, .inactiveBomber = 1},
     {5, 9},  // "dx1" at the fighter, "ac" at the bomber
     {.AX1 = 1, .DC = 1}},
    {"without bounce combat ac from a bomber at a fighter starts nothing",
     {.bounceAllowed = 0, .inactiveBomber = 1},
     {9, 13, 16, 16},  // ac at the fighter, "-" at the bomber; then "dx2" at each
     {.AX2 = 1, .DX2 = 1}},

    {"at night both shots of day fighters shift",
     {.bounceAllowed = 1, .nightMission = 1},
     {16, 5},  // "dx2" -> "aa", "dx1" -> "aa"
     {.AA = 1, .DA = 1}},
    {"at night the inactive nightfighter's shot does not shift",
     {.bounceAllowed = 1, .nightMission = 1, .inactiveNightfighter = 1},
     {16, 5},
     {.AX2 = 1, .DA = 1}},
    {"at night the active nightfighter's shot does not shift",
     {.bounceAllowed = 1, .nightMission = 1, .activeNightfighter = 1},
     {16, 5},
     {.AA = 1, .DX1 = 1}},
    {"at night two nightfighters shoot as by day",
     {.bounceAllowed = 1, .nightMission = 1, .activeNightfighter = 1, .inactiveNightfighter = 1},
     {16, 5},
     {.AX2 = 1, .DX1 = 1}},
    {"by day nothing shifts",
     {.bounceAllowed = 1, .nightMission = 0},
     {16, 5},
     {.AX2 = 1, .DX1 = 1}},
    {"by day nightfighters shoot as anyone",
     {.bounceAllowed = 1, .nightMission = 0, .activeNightfighter = 1, .inactiveNightfighter = 1},
     {16, 5},
     {.AX2 = 1, .DX1 = 1}},
    {"the night shift is one step: - becomes ac, which starts nothing between fighters",
     {.bounceAllowed = 1, .nightMission = 1},
     {13, 5},
     {.AC = 1, .DA = 1}},
    {"the night shift turns ac into dc, which brings a bounce round",
     {.bounceAllowed = 1, .nightMission = 1},
     {9, 16, 5},  // ac -> dc; bounce: "dx2" -> "aa", "dx1" -> "aa"; own roll skipped
     {.AA = 1, .DA = 1}},
};

TEST(RunEngagement, PlaysTheScriptedRolls) {
  for (const EngagementCase& engagement : kEngagements) {
    SCOPED_TRACE(engagement.behaviour);
    AirCombatState state = stateWith(engagement.settings);
    testing::ScriptedDice dice(diceForTotals(engagement.totals));
    RunEngagement(state, dice);
    EXPECT_EQ(describe(state.tallies), describe(engagement.expected));
    EXPECT_TRUE(dice.allDrawn()) << dice.drawn() << " dice drawn";
  }
}

struct RoundCase {
  const char* behaviour;
  std::vector<int> totals;
  int expected;
};

const RoundCase kRounds[] = {
    {"the active side hit", {8, 13}, 2},
    {"both sides hit", {16, 16}, 2},
    {"only the inactive side hit", {13, 5}, 1},
    {"nobody hit", {13, 13}, 0},
    {"the inactive side hit in a bounce round", {10, 13, 6}, 1},
};

TEST(FightRound, TellsWhichSideChanged) {
  for (const RoundCase& round : kRounds) {
    SCOPED_TRACE(round.behaviour);
    AirCombatState state = stateWith({.bounceAllowed = 1});
    testing::ScriptedDice dice(diceForTotals(round.totals));
    EXPECT_EQ(FightRound(state, dice, 1, 0), round.expected);
    EXPECT_TRUE(dice.allDrawn());
  }
}

TEST(RunTestSeries, EachRunComparesWithItsOwnStart) {
  AirCombatState state = stateWith({.runs = 2, .bounceAllowed = 1});
  // Run 1: "dx2" at each aircraft. Run 2: dc still brings a bounce round.
  testing::ScriptedDice dice(diceForTotals({16, 16, 10, 8, 6}));
  RunTestSeries(state, dice);
  EXPECT_EQ(describe(state.tallies), describe({.AX2 = 1, .AA = 1, .DX2 = 1, .DX1 = 1}));
  EXPECT_TRUE(dice.allDrawn());
}

const AirCombatSettings kBomberPairs[] = {
    {.combatValue = -1,
     .bounceAllowed = 1,
     .hexControl = 2,
     .activeBomber = 1,
     .inactiveBomber = 1},
    {.combatValue = -9, .nightMission = 1, .activeBomber = 1, .inactiveBomber = 1},
    {.combatValue = 8,
     .bounceAllowed = 1,
     .nightMission = 1,
     .hexControl = 1,
     .activeBomber = 1,
     .inactiveBomber = 1,
     .activeNightfighter = 1,
     .inactiveNightfighter = 1},
};

TEST(RunTestSeries, TwoBombersClearThroughWithoutDice) {
  for (const AirCombatSettings& settings : kBomberPairs) {
    for (const std::int32_t runs : {1, 10'000, kMaxRuns}) {
      AirCombatState state = stateWith(settings);
      state.tallies = {3, 1, 4, 1, 5, 9, 2, 6};
      state.settings.runs = runs;
      testing::ScriptedDice dice{};
      RunTestSeries(state, dice);
      EXPECT_EQ(describe(state.tallies), describe({.AC = runs, .DC = runs}));
      EXPECT_EQ(dice.drawn(), 0u);
    }
  }
}

// Every combination the window allows, each a short series on the plain path.
TEST(RunTestSeries, EverySideCountsOneOutcomePerRun) {
  constexpr std::int32_t kRuns = 200;
  LcgRandom random(8'675'309);
  for (const AirCombatSettings& settings : testing::everyAirCombatSetting(kRuns)) {
    AirCombatState state = stateWith(settings);
    testing::PlainDice dice(random);
    RunTestSeries(state, dice);
    SCOPED_TRACE(testing::describeSetting(settings));
    ASSERT_EQ(state.tallies.activeSum(), kRuns) << describe(state.tallies);
    ASSERT_EQ(state.tallies.inactiveSum(), kRuns) << describe(state.tallies);
    if (settings.activeBomber == 1 && settings.inactiveBomber == 1) {
      EXPECT_EQ(dice.drawn(), 0u);
    } else {
      // At least a roll at each aircraft per run, two dice per roll.
      EXPECT_GE(dice.drawn(), 4u * kRuns);
      EXPECT_EQ(dice.drawn() % 2, 0u);
    }
  }
}

TEST(RunTestSeries, ASeededSeriesRepeatsExactly) {
  AirCombatState first = stateWith(kAirCombatDefaults);
  AirCombatState second = stateWith(kAirCombatDefaults);
  LcgRandom firstRandom(424242), secondRandom(424242);
  RunTestSeries(first, firstRandom);
  RunTestSeries(second, secondRandom);
  EXPECT_EQ(describe(first.tallies), describe(second.tallies));
  EXPECT_EQ(firstRandom.seed(), secondRandom.seed());
  EXPECT_EQ(first.tallies.activeSum(), kAirCombatDefaults.runs);
}

struct TallyTextCase {
  std::int32_t count;
  std::int32_t runs;
  const char* text;
};

const TallyTextCase kTallyTexts[] = {
    {0, 10'000, "0 - 0 %"},
    {49, 10'000, "49 - 0 %"},
    {50, 10'000, "50 - 1 %"},
    {149, 10'000, "149 - 1 %"},
    {150, 10'000, "150 - 2 %"},
    {512, 10'000, "512 - 5 %"},
    {1, 1, "1 - 100 %"},
    {0, 1, "0 - 0 %"},
    {4'999'999, kMaxRuns, "4999999 - 50 %"},
    {9'950'000, kMaxRuns, "9950000 - 100 %"},
    {kMaxRuns, kMaxRuns, "10000000 - 100 %"},
    {0, 0, "0 - 0 %"},  // no runs: no share to divide out
};

TEST(TallyText, ShowsTheCountAndItsRoundedPercentage) {
  for (const TallyTextCase& tally : kTallyTexts) {
    EXPECT_EQ(TallyText(tally.count, tally.runs), tally.text)
        << tally.count << " of " << tally.runs;
  }
}

}  // namespace
}  // namespace quellstone
