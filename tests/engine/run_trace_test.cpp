// A run of a series played again and traced: every run of a small series,
// traced one by one, adds up to the series' own tallies and sums from the
// series' own dice; scripted rounds show the rules as the trace tells them;
// and a run is found by its number or as the first that added to a counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "air_combat.h"
#include "air_combat_trace.h"
#include "bombardment.h"
#include "bombardment_trace.h"
#include "every_air_setting.h"
#include "scripted_dice.h"

namespace quellstone {
namespace {

using testing::diceForTotals;

using testing::ScriptedDice;

// The series, the traced runs and the replays start from this one seed, so they can be compared
// draw by draw.
constexpr std::uint32_t kSeed = 20'240'607;
constexpr std::int32_t kRuns = 400;

// The DieRolls (0 .. 9) of every roll of a round, bounce rounds where they stand.
void collectDice(const AirRoundTrace& round, std::vector<int>& dice) {
  for (const AirRollTrace& roll : round.rolls) {
    // The trace holds each die as 1 to 10, while ScriptedDice is fed 0 to 9, hence the minus one.
    dice.push_back(roll.firstDie - 1);
    dice.push_back(roll.secondDie - 1);
    // A bounce round is played between the roll that starts it and the next roll of its round. Its
    // dice therefore go in right here; appended after the loop, they would reach the replay in the
    // wrong order.
    for (const AirRoundTrace& bounce : roll.bounce) collectDice(bounce, dice);
  }
}

// The settings come in by value, so the shared defaults passed by the callers stay as they are.
AirCombatSettings withRuns(AirCombatSettings settings, std::int32_t runs) {
  settings.runs = runs;
  return settings;
}

// A sample of every kind of setting: bounce on and off, night, bombers, each hex.
std::vector<AirCombatSettings> sampleSettings() {
  std::vector<AirCombatSettings> sample;
  const std::vector<AirCombatSettings> all = testing::everyAirCombatSetting(kRuns);
  // The stride is a prime, so it shares no factor with a shorter cycle in the list, and a setting
  // that repeats in such a cycle does not show the same value at each step.
  for (std::size_t i = 0; i < all.size(); i += 97) sample.push_back(all[i]);
  sample.push_back(withRuns(kAirCombatDefaults, kRuns));
  return sample;
}

// Checks the trace in two directions. Forward, the outcomes of the traced runs are counted and
// must equal the tallies of the series. Backward, the dice read from the traces are fed to the
// series again and must give the same tallies, which also proves that the dice shown are the dice
// played.
TEST(AirRunTrace, EveryRunShownAddsUpToTheSeriesFromItsOwnDice) {
  for (const AirCombatSettings& settings : sampleSettings()) {
    SCOPED_TRACE(::testing::Message()
                 << "cv " << settings.combatValue << " hex " << settings.hexControl << " bombers "
                 << settings.activeBomber << settings.inactiveBomber);
    AirCombatState series{settings, {}, {}};
    LcgRandom random(kSeed);
    RunTestSeries(series, random);

    AirCombatTallies shown;
    std::vector<int> dice;
    std::uint32_t seed = kSeed;
    for (std::int32_t run = 1; run <= kRuns; ++run) {
      const AirRunTrace trace = traceAirRun(settings, seed);
      ASSERT_EQ(trace.seed, seed);
      // A run adds one to a counter of the active aircraft and one to a counter of the inactive
      // aircraft, so both outcomes are counted for each run.
      ++tally(shown, trace.activeOutcome);
      ++tally(shown, trace.inactiveOutcome);
      const std::size_t before = dice.size();
      for (const AirRoundTrace& round : trace.rounds) collectDice(round, dice);
      // Runs differ in how many dice they draw, so the next run's seed is found by moving on by
      // just the dice this run showed. A run of three rolls moves the seed six draws on; a run of
      // two bombers draws none and leaves it unchanged.
      seed = LcgRandom::jump(dice.size() - before)(seed);
    }
    EXPECT_EQ(shown, series.tallies);
    EXPECT_EQ(seed, random.seed()) << "the runs shown drew the series' dice, no more, no fewer";

    AirCombatState replayed{settings, {}, {}};
    ScriptedDice scripted(dice);
    RunTestSeries(replayed, scripted);
    EXPECT_EQ(replayed.tallies, series.tallies);
    // Equal tallies alone would not notice dice left over at the end of the script, so the replay
    // must also have used up all of them.
    EXPECT_TRUE(scripted.allDrawn());
  }
}

// For each counter, compares the search with a plain walk from the same seed: the counter must
// stand at 0 just before the run found and at 1 just after it. Finishing the series from where the
// search stopped must then give the same result as playing it in one go.
TEST(AirRunTrace, TheFirstRunOfACounterIsFoundWhereverItLies) {
  AirCombatSettings settings = withRuns(kAirCombatDefaults, 100'000);
  // The defaults have a bomber as the active aircraft. Between two fighters each counter is
  // reached within the long series, which the assertion on the search result needs.
  settings.activeBomber = 0;
  for (std::int32_t counter = 0; counter < kTallyCount; ++counter) {
    SCOPED_TRACE(kTallyNames[static_cast<std::size_t>(counter)]);
    const auto index = static_cast<TallyIndex>(counter);
    AirCombatState state{settings, {}, {}};
    LcgRandom random(kSeed);
    // The search plays into state and random as it goes, so both have moved on by search.played
    // runs when it returns.
    const FirstRunSearch search = addTestRunsUntil(state, random, settings.runs, index);
    ASSERT_TRUE(search.first.has_value());
    // Run by run from the series' start: no earlier run added to the counter.
    AirCombatState oneByOne{settings, {}, {}};
    LcgRandom again(kSeed);
    // Stops one run short of the run found. If that is run 1, the loop plays nothing and the
    // checks below look at the untouched start.
    for (std::int32_t run = 1; run < search.first->number; ++run) addTestRuns(oneByOne, again, 1);
    EXPECT_EQ(tally(oneByOne.tallies, index), 0);
    // The seed reported is the generator's state before the run found, so that run can be traced
    // from it alone.
    EXPECT_EQ(again.seed(), search.first->seed);
    addTestRuns(oneByOne, again, 1);
    EXPECT_EQ(tally(oneByOne.tallies, index), 1);
    // The rest of the series on top of the search gives the whole series.
    addTestRuns(state, random, settings.runs - search.played);
    AirCombatState whole{settings, {}, {}};
    LcgRandom wholeRandom(kSeed);
    RunTestSeries(whole, wholeRandom);
    EXPECT_EQ(state.tallies, whole.tallies);
    // Matching tallies could still hide a generator left at the wrong place; equal seeds show that
    // the search and the remaining runs together drew as many dice as the whole series.
    EXPECT_EQ(random.seed(), wholeRandom.seed());
  }
}

TEST(AirRunTrace, ACounterThatNoRunAddsToIsNotFound) {
  AirCombatSettings bombers = withRuns(kAirCombatDefaults, 1000);
  bombers.inactiveBomber = 1;
  AirCombatState state{bombers, {}, {}};
  LcgRandom random(kSeed);
  // Two bombers clear through in each run, so kAX2 is never added to. The search must then play
  // the whole series and come back without a run.
  const FirstRunSearch search = addTestRunsUntil(state, random, bombers.runs, kAX2);
  EXPECT_FALSE(search.first.has_value());
  EXPECT_EQ(search.played, bombers.runs);
  // Searches again with the state and generator that the first search left behind. The run is
  // still number 1, although kAC was already counted then: runs are numbered from the start of the
  // call, and what matters is an addition during it, not a counter above zero.
  const FirstRunSearch cleared = addTestRunsUntil(state, random, bombers.runs, kAC);
  ASSERT_TRUE(cleared.first.has_value());
  EXPECT_EQ(cleared.first->number, 1);
  EXPECT_EQ(cleared.first->seed, kSeed) << "two bombers draw no die";
}

// What a roll of the trace should say.
struct ExpectedRoll {
  bool atActive;
  // The table column the roll is read in. At CV 0 a bounce round started by the roll at the active
  // aircraft uses columns 0 and 1; one started by the roll at the inactive aircraft uses 1 and -1.
  int column;
  // The result as read from the table, before any night shift.
  AirCombatResult code;
  // The result after the night shift, or empty where the fire is not shifted. At night a 7 reads
  // "da" and becomes no effect, while a 13 reads no effect and becomes "ac".
  std::optional<AirCombatResult> shifted;
  // The counter this roll adds to, or kNoTally if it settles nothing. An "ac" at a fighter counts
  // nothing, but at a bomber it counts as kAC.
  TallyIndex counts;
  BounceStart bounceStart;
  std::vector<ExpectedRoll> bounce;  // the rolls of the bounce round it starts
};

struct ExpectedRound {
  std::vector<ExpectedRoll> rolls;  // none: not looked at
  // Set when a bounce round started by the roll at the active aircraft has already affected the
  // inactive one, so the round ends after a single roll.
  bool rollAtInactiveNotMade = false;
};

// Compares a round roll by roll and calls itself for a bounce round. A failed ASSERT leaves only
// the current call; the test that called it goes on. The size check comes first because the loop
// indexes both lists with the same i.
void expectRound(const AirRoundTrace& round, const ExpectedRound& expected) {
  EXPECT_EQ(round.rollAtInactiveNotMade, expected.rollAtInactiveNotMade);
  ASSERT_EQ(round.rolls.size(), expected.rolls.size());
  for (std::size_t i = 0; i < expected.rolls.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "roll " << i + 1);
    const AirRollTrace& roll = round.rolls[i];
    const ExpectedRoll& want = expected.rolls[i];
    EXPECT_EQ(roll.atActive, want.atActive);
    EXPECT_EQ(roll.column, want.column);
    EXPECT_EQ(roll.code, want.code);
    EXPECT_EQ(roll.shifted, want.shifted);
    EXPECT_EQ(roll.counts, want.counts);
    EXPECT_EQ(roll.bounceStart, want.bounceStart);
    // A roll holds at most one bounce round, and an empty list of expected rolls stands for none.
    ASSERT_EQ(roll.bounce.size(), want.bounce.empty() ? 0u : 1u);
    // Only the rolls are handed on, so rollAtInactiveNotMade keeps its default of false: a bounce
    // round is expected to make both of its rolls.
    if (!roll.bounce.empty()) expectRound(roll.bounce.front(), {want.bounce});
  }
}

struct TraceCase {
  const char* behaviour;
  AirCombatSettings settings;
  // Sums of two dice in the order they are drawn, with bounce rolls in between. In the first case
  // 10 is the "dc" at the active aircraft, and 6 and 7 are the two rolls of the bounce round it
  // starts.
  std::vector<int> totals;
  std::vector<ExpectedRound> rounds;
  // kNoTally here means that the scripted rounds do not end the run; the test then adds a last
  // round and leaves the outcomes unchecked.
  TallyIndex active;
  TallyIndex inactive;
  // Counters of the aircraft that clear through unaffected when the run ends. A bomber cleared by
  // an "ac" in a roll is not listed, since that roll has counted it already.
  std::vector<TallyIndex> cleared;
};

using R = AirCombatResult;
using B = BounceStart;
constexpr auto kNone = std::nullopt;

// Two fighters at CV 0 in the sea area unless a case says otherwise. Column 0
// reads "aa" at 6, "da" at 7, "dc" at 10, "-" at 13, "dx2" at 16; column +1
// "aa" at 7, "-" at 13; column -1 "aa" at 6, "-" at 13.
const TraceCase kTraceCases[] = {
    {"the roll at the active aircraft starts a bounce round, which affects the inactive one, so "
     "its round skips the roll at the inactive aircraft",
     {.bounceAllowed = 1},
     {10, 6, 7},
     {{{{true,
         0,
         R::dc,
         kNone,
         kNoTally,
         B::started,
         {{true, 0, R::aa, kNone, kAA, B::notCalledFor, {}},
          {false, 1, R::aa, kNone, kDA, B::notCalledFor, {}}}}},
       true}},
     kAA,
     kDA,
     {}},
    {"the roll at the inactive aircraft starts a bounce round in columns -CV + 1 and CV - 1",
     {.bounceAllowed = 1},
     {13, 10, 13, 6},
     {{{{true, 0, R::none, kNone, kNoTally, B::notCalledFor, {}},
        {false,
         0,
         R::dc,
         kNone,
         kNoTally,
         B::started,
         {{true, 1, R::none, kNone, kNoTally, B::notCalledFor, {}},
          {false, -1, R::aa, kNone, kDA, B::notCalledFor, {}}}}}}},
     kAC,
     kDA,
     {kAC}},
    {"a bounce round starts none of its own: its \"dc\" does nothing, and its round goes on",
     {.bounceAllowed = 1},
     {10, 10, 13, 16},
     {{{{true,
         0,
         R::dc,
         kNone,
         kNoTally,
         B::started,
         {{true, 0, R::dc, kNone, kNoTally, B::insideBounceRound, {}},
          {false, 1, R::none, kNone, kNoTally, B::notCalledFor, {}}}},
        {false, 0, R::dx2, kNone, kDX2, B::notCalledFor, {}}}}},
     kAC,
     kDX2,
     {kAC}},
    {"once an aircraft was affected a \"dc\" starts no bounce round",
     {.bounceAllowed = 1},
     {6, 10},
     {{{{true, 0, R::aa, kNone, kAA, B::notCalledFor, {}},
        {false, 0, R::dc, kNone, kNoTally, B::afterAnEffect, {}}}}},
     kAA,
     kDC,
     {kDC}},
    {"without bounce combat a \"dc\" does nothing and the run goes on",
     {.bounceAllowed = 0},
     {10, 10, 16, 13},
     {{{{true, 0, R::dc, kNone, kNoTally, B::notAllowed, {}},
        {false, 0, R::dc, kNone, kNoTally, B::notAllowed, {}}}},
      {{{true, 0, R::dx2, kNone, kAX2, B::notCalledFor, {}},
        {false, 0, R::none, kNone, kNoTally, B::notCalledFor, {}}}}},
     kAX2,
     kDC,
     {kDC}},
    {"a night mission shifts the fire of both aircraft that are no nightfighters",
     {.nightMission = 1},
     {7, 13},
     {{{{true, 0, R::da, R::none, kNoTally, B::notCalledFor, {}},
        {false, 0, R::none, R::ac, kNoTally, B::notCalledFor, {}}}},
      {}},
     kNoTally,
     kNoTally,
     {}},
    {"the inactive nightfighter's fire is not shifted, the active aircraft's is",
     {.nightMission = 1, .inactiveNightfighter = 1},
     {6, 6},
     {{{{true, 0, R::aa, kNone, kAA, B::notCalledFor, {}},
        {false, 0, R::aa, R::da, kDA, B::notCalledFor, {}}}}},
     kAA,
     kDA,
     {}},
    {"\"dx2\" at the active aircraft over the active side's hex: its pilot survives",
     {.hexControl = kActiveSideHex},
     {16, 16},
     {{{{true, 0, R::dx2, kNone, kAX1, B::notCalledFor, {}},
        {false, 0, R::dx2, kNone, kDX2, B::notCalledFor, {}}}}},
     kAX1,
     kDX2,
     {}},
    {"\"dx2\" over the inactive side's hex: the inactive pilot survives",
     {.hexControl = kInactiveSideHex},
     {16, 16},
     {{{{true, 0, R::dx2, kNone, kAX2, B::notCalledFor, {}},
        {false, 0, R::dx2, kNone, kDX1, B::notCalledFor, {}}}}},
     kAX2,
     kDX1,
     {}},
    {"\"dx2\" over the sea: both pilots are killed",
     {.hexControl = kSeaArea},
     {16, 16},
     {{{{true, 0, R::dx2, kNone, kAX2, B::notCalledFor, {}},
        {false, 0, R::dx2, kNone, kDX2, B::notCalledFor, {}}}}},
     kAX2,
     kDX2,
     {}},
    {"an \"ac\" at a bomber clears it through in the roll itself",
     {.activeBomber = 1},
     {9, 13},
     {{{{true, 0, R::ac, kNone, kAC, B::notCalledFor, {}},
        {false, 0, R::none, kNone, kNoTally, B::notCalledFor, {}}}}},
     kAC,
     kDC,
     {kDC}},
};

TEST(AirRunTrace, ScriptedRoundsAreTracedAsTheRulesPlayThem) {
  for (const TraceCase& c : kTraceCases) {
    SCOPED_TRACE(c.behaviour);
    std::vector<int> totals = c.totals;
    // A case without an outcome plays a last round that ends the run: "dx2" at both.
    if (c.active == kNoTally) totals.insert(totals.end(), {16, 16});
    // Each total becomes two dice, so a case with three totals scripts six draws.
    ScriptedDice dice(diceForTotals(totals));
    const AirRunTrace trace = traceAirRunOn(c.settings, dice);
    EXPECT_TRUE(dice.allDrawn());
    EXPECT_FALSE(trace.bombersFoughtNoRound);
    // A case without an outcome has one scripted round plus the added one, hence two.
    ASSERT_EQ(trace.rounds.size(), c.active == kNoTally ? 2u : c.rounds.size());
    for (std::size_t i = 0; i < c.rounds.size(); ++i) {
      // An entry without rolls only holds the place of a round; the night case uses it for the
      // round added above.
      if (!c.rounds[i].rolls.empty()) expectRound(trace.rounds[i], c.rounds[i]);
    }
    if (c.active != kNoTally) {
      EXPECT_EQ(trace.activeOutcome, c.active);
      EXPECT_EQ(trace.inactiveOutcome, c.inactive);
      EXPECT_EQ(trace.cleared, c.cleared);
    }
  }
}

TEST(AirRunTrace, TwoBombersClearThroughWithoutARoundOrADie) {
  AirCombatSettings settings = kAirCombatDefaults;
  // Setting the inactive aircraft is enough, because the active one is a bomber by default.
  settings.inactiveBomber = 1;
  ScriptedDice dice({});
  const AirRunTrace trace = traceAirRunOn(settings, dice);
  EXPECT_TRUE(trace.bombersFoughtNoRound);
  EXPECT_TRUE(trace.rounds.empty());
  EXPECT_EQ(trace.cleared, (std::vector<TallyIndex>{kAC, kDC}));
  EXPECT_EQ(trace.activeOutcome, kAC);
  EXPECT_EQ(trace.inactiveOutcome, kDC);
}

// The first two rows get equal factors but differ in interception and factories, so a mix-up of
// the rows shows in the results. The other rows keep their defaults.
BombardmentSettings bombardment(std::int32_t runs) {
  BombardmentSettings settings = kBombardmentDefaults;
  settings.runs = runs;
  settings.targets[0] = {.SF = 25, .Intercepted = 0, .Fac = 2};
  settings.targets[1] = {.SF = 25, .Intercepted = 1, .Fac = 5};
  return settings;
}

TEST(BombardmentRunTrace, EveryRunShownAddsUpToTheSeriesFromItsOwnDice) {
  for (const bool factories : {true, false}) {
    BombardmentSettings settings = bombardment(kRuns);
    settings.allowFactoryDestruction = factories;
    // The series reads targets and run count from its state, while the trace reads them from the
    // settings, so both are filled from the same values.
    BombardmentState series;
    series.targets = settings.targets;
    series.Runs = kRuns;
    LcgRandom random(kSeed);
    RunBombardment(series, random, factories);

    std::int64_t points = 0, destroyed = 0;
    std::vector<int> dice;
    for (std::int32_t run = 1; run <= kRuns; ++run) {
      // Unlike the air runs, whose seeds follow from one another, a run's seed is worked out here
      // from the series' seed and the run's number.
      const BombardmentRunTrace trace =
          traceBombardmentRun(settings, bombardmentRunSeed(kSeed, run));
      points += trace.points;
      destroyed += trace.factories;
      // A bombardment run draws one die per target row, in row order, so the rows give the script
      // directly.
      for (const BombingRoll& roll : trace.rows) dice.push_back(roll.die - 1);
    }
    // Clears the results but keeps targets and run count, so that the two copies made from it, one
    // for the scripted dice and one for the generator, start alike.
    ClearBombardmentResults(series);
    BombardmentState replayed = series;
    ScriptedDice scripted(dice);
    RunBombardment(replayed, scripted, factories);
    EXPECT_TRUE(scripted.allDrawn());
    std::int64_t seriesPoints = 0, seriesFactories = 0;
    // The result arrays count rows from 1, whereas settings.targets starts at 0.
    for (std::size_t row = 1; row <= kTargetRows; ++row) {
      seriesPoints += replayed.BPdestr[row];
      seriesFactories += replayed.FacDestr[row];
    }
    BombardmentState whole = series;
    LcgRandom again(kSeed);
    RunBombardment(whole, again, factories);
    EXPECT_EQ(replayed.BPdestr, whole.BPdestr);
    EXPECT_EQ(replayed.FacDestr, whole.FacDestr);
    EXPECT_EQ(points, seriesPoints);
    EXPECT_EQ(destroyed, seriesFactories);
  }
}

TEST(BombardmentRunTrace, ARollTellsItsDieModifiedDieCellAndCap) {
  BombardmentSettings settings = bombardment(1);
  // Row 1: 25 factors, 2 factories, die 10 + 1 = 11: 5 / 3 capped to 2 / 2.
  // Row 2: 25 factors, intercepted, die 1: 1 / 0 under a cap of 5.
  ScriptedDice dice({9, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const BombardmentRunTrace trace = traceBombardmentRunOn(settings, dice);
  EXPECT_EQ(trace.rows[0].die, 10);
  EXPECT_EQ(trace.rows[0].modifiedDie, 11);
  EXPECT_EQ(trace.rows[0].cell, (BombingDamage{5, 3}));
  EXPECT_EQ(trace.rows[0].damage, (BombingDamage{2, 2}));
  EXPECT_EQ(trace.rows[1].modifiedDie, 1);
  EXPECT_EQ(trace.rows[1].damage, (BombingDamage{1, 0}));
  // The switch changes only what the run adds up: the row still shows two factories destroyed, the
  // run's own sum of factories is 0, and the points stay equal.
  settings.allowFactoryDestruction = false;
  ScriptedDice again({9, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const BombardmentRunTrace uncounted = traceBombardmentRunOn(settings, again);
  EXPECT_EQ(uncounted.rows[0].damage, (BombingDamage{2, 2})) << "the roll destroys them";
  EXPECT_EQ(uncounted.factories, 0) << "but the run does not count them";
  EXPECT_EQ(uncounted.points, trace.points);
}

TEST(BombardmentRunTrace, TheFirstRunReachingABoundIsTheFirstThatDid) {
  const BombardmentSettings settings = bombardment(5000);
  // The bounds run from one that the first run meets to higher ones, so the search has to stop at
  // different depths and for each kind of figure.
  for (const auto& [figure, bound] :
       {std::pair{RunFigure::points, 0}, std::pair{RunFigure::points, 14},
        std::pair{RunFigure::factories, 6}, std::pair{RunFigure::total, 30}}) {
    const auto found = firstBombardmentRunReaching(settings, kSeed, figure, bound);
    std::optional<std::int32_t> expected;
    // Stops at the first run that reaches the bound, so expected is the lowest such number, or
    // empty if the series has none.
    for (std::int32_t run = 1; run <= settings.runs && !expected; ++run) {
      const BombardmentRunTrace trace =
          traceBombardmentRun(settings, bombardmentRunSeed(kSeed, run));
      // In the total a factory weighs as much as four points: 14 points and 4 factories make 14 +
      // 16 = 30, which just meets the bound of 30.
      const std::int32_t value = figure == RunFigure::points ? trace.points
                                 : figure == RunFigure::factories
                                     ? trace.factories
                                     : trace.points + 4 * trace.factories;
      if (value >= bound) expected = run;
    }
    EXPECT_EQ(found, expected) << "bound " << bound;
  }
  EXPECT_EQ(firstBombardmentRunReaching(settings, kSeed, RunFigure::points, 0), 1);
  EXPECT_FALSE(firstBombardmentRunReaching(settings, kSeed, RunFigure::points, 50).has_value());
}

// Four runs are searched side by side: the last four of a series whose runs
// are no multiple of four reach past its end.
TEST(BombardmentRunTrace, TheSearchForABoundEndsWithTheSeriesLastRun) {
  // Lengths 1 to 9 leave every remainder of a division by four, both within the first group and
  // after a full one. With 9 runs the third group holds one run of the series and three beyond it.
  for (std::int32_t runs = 1; runs <= 9; ++runs) {
    const BombardmentSettings settings = bombardment(runs);
    // Goes up to the most points all rows could give together. At high bounds no run of so short a
    // series may qualify, and a hit just past its end must not be reported.
    for (std::int32_t bound = 0; bound <= kTargetRows * kMostPointsPerRoll; ++bound) {
      std::optional<std::int32_t> expected;
      for (std::int32_t run = 1; run <= runs && !expected; ++run) {
        if (traceBombardmentRun(settings, bombardmentRunSeed(kSeed, run)).points >= bound) {
          expected = run;
        }
      }
      EXPECT_EQ(firstBombardmentRunReaching(settings, kSeed, RunFigure::points, bound), expected)
          << runs << " runs, bound " << bound;
    }
  }
}

}  // namespace
}  // namespace quellstone
