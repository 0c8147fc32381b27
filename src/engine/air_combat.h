// One active aircraft against one inactive aircraft: combat rounds, bounce
// combat, bombers, night missions and pilot loss, played as a series of runs.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "air_combat_fast.h"
#include "air_combat_table.h"
#include "lcg_random.h"

namespace quellstone {

// Every field is a signed 32-bit integer; the yes/no settings hold 0 or 1.
struct AirCombatSettings {
  std::int32_t combatValue = 0;  // active minus inactive, -9 .. +8
  std::int32_t runs = 0;         // 1, 10, ..., 10,000,000
  std::int32_t bounceAllowed = 0;
  std::int32_t nightMission = 0;
  std::int32_t hexControl = 0;  // 0 sea area, 1 active side, 2 inactive side
  std::int32_t activeBomber = 0;
  std::int32_t inactiveBomber = 0;
  std::int32_t activeNightfighter = 0;
  std::int32_t inactiveNightfighter = 0;

  friend bool operator==(const AirCombatSettings&, const AirCombatSettings&) = default;
};

inline constexpr std::int32_t kSeaArea = 0;
inline constexpr std::int32_t kActiveSideHex = 1;
inline constexpr std::int32_t kInactiveSideHex = 2;
inline constexpr std::int32_t kMinCombatValue = -9;
inline constexpr std::int32_t kMaxCombatValue = 8;
inline constexpr std::int32_t kMaxRuns = 10'000'000;

// What the air combat window shows once it has applied its defaults.
inline constexpr AirCombatSettings kAirCombatDefaults{
    .combatValue = -1,
    .runs = 10'000,
    .bounceAllowed = 1,
    .nightMission = 0,
    .hexControl = kInactiveSideHex,
    .activeBomber = 1,
    .inactiveBomber = 0,
    .activeNightfighter = 0,
    .inactiveNightfighter = 0,
};

// Four outcomes per side: destroyed with the pilot killed (X2) or surviving
// (X1), aborted, cleared through. A... is the active side, D... the inactive.
struct AirCombatTallies {
  std::int32_t AX2 = 0, AX1 = 0, AA = 0, AC = 0;
  std::int32_t DX2 = 0, DX1 = 0, DA = 0, DC = 0;

  std::int32_t activeSum() const { return AX2 + AX1 + AA + AC; }
  std::int32_t inactiveSum() const { return DX2 + DX1 + DA + DC; }
  friend bool operator==(const AirCombatTallies&, const AirCombatTallies&) = default;
};

// Indices of the eight counters, in the order of AirCombatTallies, and one for none.
enum TallyIndex : std::uint8_t { kAX2, kAX1, kAA, kAC, kDX2, kDX1, kDA, kDC, kNoTally };
inline constexpr int kTallyCount = 8;

// The counters' names, by index: what the reports call them.
inline constexpr std::array<std::string_view, kTallyCount> kTallyNames{"AX2", "AX1", "AA", "AC",
                                                                       "DX2", "DX1", "DA", "DC"};

namespace detail {
inline constexpr std::array<std::int32_t AirCombatTallies::*, kTallyCount> kTallyFields{
    &AirCombatTallies::AX2, &AirCombatTallies::AX1, &AirCombatTallies::AA, &AirCombatTallies::AC,
    &AirCombatTallies::DX2, &AirCombatTallies::DX1, &AirCombatTallies::DA, &AirCombatTallies::DC};
}  // namespace detail

// A counter of the tallies by its index (not kNoTally).
constexpr std::int32_t& tally(AirCombatTallies& tallies, TallyIndex index) {
  return tallies.*detail::kTallyFields[static_cast<std::size_t>(index)];
}
constexpr const std::int32_t& tally(const AirCombatTallies& tallies, TallyIndex index) {
  return tallies.*detail::kTallyFields[static_cast<std::size_t>(index)];
}

// The simulator's whole state: the window edits the settings and shows the
// tallies; the snapshot is the tallies as they were when the engagement began.
struct AirCombatState {
  AirCombatSettings settings;
  AirCombatTallies tallies;
  AirCombatTallies snapshot;
};

void ResetTallies(AirCombatState& state);

// A tally as the window shows it: the count, then its whole percentage of the
// runs rounded half up, as in "512 - 5 %"; 0 % without runs.
std::string TallyText(std::int32_t count, std::int32_t runs);

namespace detail {

// One side of the engagement as the target of a roll.
struct AirCombatSide {
  TallyIndex pilotKilled;
  TallyIndex pilotSurvives;
  TallyIndex aborted;
  TallyIndex clearedThrough;
  std::int32_t hexControl;  // the hex control value that names this side
  std::int32_t AirCombatSettings::*bomber;
  std::int32_t AirCombatSettings::*nightfighter;
};

inline constexpr AirCombatSide kActiveSide{kAX2,
                                           kAX1,
                                           kAA,
                                           kAC,
                                           kActiveSideHex,
                                           &AirCombatSettings::activeBomber,
                                           &AirCombatSettings::activeNightfighter};
inline constexpr AirCombatSide kInactiveSide{kDX2,
                                             kDX1,
                                             kDA,
                                             kDC,
                                             kInactiveSideHex,
                                             &AirCombatSettings::inactiveBomber,
                                             &AirCombatSettings::inactiveNightfighter};

// The side's counter that the engagement has added to so far, or kNoTally.
inline TallyIndex changedCounter(const AirCombatState& state, const AirCombatSide& side) {
  for (const TallyIndex counter :
       {side.pilotKilled, side.pilotSurvives, side.aborted, side.clearedThrough}) {
    if (tally(state.tallies, counter) != tally(state.snapshot, counter)) return counter;
  }
  return kNoTally;
}

inline bool changed(const AirCombatState& state, const AirCombatSide& side) {
  return changedCounter(state, side) != kNoTally;
}

// What one roll does: the counter it adds one to (an outcome at the target, or
// cleared through at a bomber), or else whether it calls for a bounce round,
// which the caller plays only where bounce combat may start; and the code that
// did it, after the night shift where the night mission shifts the roll.
struct RollEffect {
  TallyIndex counter = kNoTally;
  bool callsForBounce = false;
  AirCombatResult code = AirCombatResult::none;
  bool shifted = false;
};

// The effect of a code that the firer rolled at the target, night shift included.
RollEffect rollEffect(const AirCombatSettings& settings, const AirCombatSide& firer,
                      const AirCombatSide& target, AirCombatResult code);

// The columns of a round's rolls: shift is 0 in a round of its own, +1 in a
// bounce round started by the roll at the active aircraft, -1 in one started
// by the roll at the inactive aircraft. The roll at the active aircraft is not
// the mirror image of the other: a bounce round that its own roll started
// leaves it in the round's column -cv instead of moving it to -cv - 1. That is
// how the rules play a bounce round, and the odds of every bounce depend on it.
constexpr int columnAtActive(int cv, int shift) { return shift == 1 ? -cv : -cv - shift; }
constexpr int columnAtInactive(int cv, int shift) { return cv + shift; }

}  // namespace detail

// Whether a roll started a bounce round, and if not, why not: its code calls
// for none, bounce combat is not allowed, the roll is one of a bounce round
// (which starts none of its own), or an aircraft was affected already.
enum class BounceStart : std::uint8_t {
  notCalledFor,
  started,
  notAllowed,
  insideBounceRound,
  afterAnEffect
};

namespace detail {

// A roll's call for a bounce round starts one where bounce combat may start
// and the engagement has affected neither aircraft yet. A bounce round is
// played with bounce combat off: that is how it starts none of its own.
inline BounceStart bounceStartOf(const AirCombatState& state, const RollEffect& effect,
                                 int bounceAllowed, int shift) {
  if (!effect.callsForBounce) return BounceStart::notCalledFor;
  if (bounceAllowed != 1) {
    return shift == 0 ? BounceStart::notAllowed : BounceStart::insideBounceRound;
  }
  if (state.tallies != state.snapshot) return BounceStart::afterAnEffect;
  return BounceStart::started;
}

}  // namespace detail

// One roll as an observer of the rules sees it. A bounce round that the roll
// starts begins right after it and ends before the next roll of its round.
struct ObservedRoll {
  bool atActive = false;  // the target; the other aircraft fires
  int column = 0;         // as given to the table, before grouping
  // The firer's combat value minus its target's: the column in a round of its
  // own, which a bounce round may move by one.
  int ownColumn = 0;
  AirCombatRoll roll;
  detail::RollEffect effect;  // its code after any night shift, and the counter it added to
  BounceStart bounce = BounceStart::notCalledFor;  // whether it started a bounce round, or why not
};

// What the rules tell whoever watches a run: that two bombers fight no round;
// else every round, every roll, the round's roll at the inactive aircraft where
// it is not made (its bounce round has affected that aircraft), and the
// cleared-through counters added at the end. The observer that watches
// nothing compiles away, so that the series pay nothing for it.
template <class T>
concept AirCombatObserver = requires(T& observer, const ObservedRoll& roll, TallyIndex counter) {
  { T::kObserves } -> std::convertible_to<bool>;
  observer.bombersFightNoRound();
  observer.roundBegins();
  observer.rolled(roll);
  observer.rollAtInactiveNotMade();
  observer.roundEnds();
  observer.clearedThrough(counter);
};

struct NoAirCombatObserver {
  static constexpr bool kObserves = false;
  void bombersFightNoRound() {}
  void roundBegins() {}
  void rolled(const ObservedRoll&) {}
  void rollAtInactiveNotMade() {}
  void roundEnds() {}
  void clearedThrough(TallyIndex) {}
};

template <Dice D, AirCombatObserver O>
int fightRoundObserved(AirCombatState& state, D& dice, int bounceAllowed, int shift, O& observer);

namespace detail {

// One aircraft fires at the other, in the steps of a roll, in a round of the
// shift `shift`; a bounce round that the roll starts is played at bounceShift.
template <Dice D, AirCombatObserver O>
void fireAt(AirCombatState& state, D& dice, const AirCombatSide& firer, const AirCombatSide& target,
            int column, int bounceAllowed, int shift, int bounceShift, O& observer) {
  const AirCombatRoll roll = rollAirCombatDice(dice, column);
  const RollEffect effect = rollEffect(state.settings, firer, target, roll.code);
  if (effect.counter != kNoTally) ++tally(state.tallies, effect.counter);
  const BounceStart bounce = bounceStartOf(state, effect, bounceAllowed, shift);
  if constexpr (O::kObserves) {
    const bool atActive = &target == &kActiveSide;
    const int cv = state.settings.combatValue;
    const int ownColumn = atActive ? columnAtActive(cv, 0) : columnAtInactive(cv, 0);
    observer.rolled({atActive, column, ownColumn, roll, effect, bounce});
  }
  if (bounce == BounceStart::started) fightRoundObserved(state, dice, 0, bounceShift, observer);
}

// A side that the engagement left untouched has cleared through: the active side first.
template <AirCombatObserver O>
void clearThroughUntouchedSides(AirCombatState& state, O& observer) {
  for (const AirCombatSide* side : {&kActiveSide, &kInactiveSide}) {
    if (changed(state, *side)) continue;
    ++tally(state.tallies, side->clearedThrough);
    if constexpr (O::kObserves) observer.clearedThrough(side->clearedThrough);
  }
}

}  // namespace detail

// FightRound, told to an observer.
template <Dice D, AirCombatObserver O>
int fightRoundObserved(AirCombatState& state, D& dice, int bounceAllowed, int shift, O& observer) {
  using detail::kActiveSide;
  using detail::kInactiveSide;
  if constexpr (O::kObserves) observer.roundBegins();
  const int cv = state.settings.combatValue;
  // Not symmetric in shift: see columnAtActive.
  detail::fireAt(state, dice, kInactiveSide, kActiveSide, detail::columnAtActive(cv, shift),
                 bounceAllowed, shift, +1, observer);
  if (!detail::changed(state, kInactiveSide)) {
    detail::fireAt(state, dice, kActiveSide, kInactiveSide, detail::columnAtInactive(cv, shift),
                   bounceAllowed, shift, -1, observer);
  } else if constexpr (O::kObserves) {
    observer.rollAtInactiveNotMade();
  }
  if constexpr (O::kObserves) observer.roundEnds();
  if (detail::changed(state, kActiveSide)) return 2;
  if (detail::changed(state, kInactiveSide)) return 1;
  return 0;
}

// Plays one combat round and tells what has changed since the engagement
// began: 2 the active side, else 1 the inactive side, else 0.
template <Dice D>
int FightRound(AirCombatState& state, D& dice, int bounceAllowed, int shift) {
  NoAirCombatObserver nobody;
  return fightRoundObserved(state, dice, bounceAllowed, shift, nobody);
}

// RunEngagement, told to an observer.
template <Dice D, AirCombatObserver O>
void runEngagementObserved(AirCombatState& state, D& dice, O& observer) {
  state.snapshot = state.tallies;
  while (fightRoundObserved(state, dice, state.settings.bounceAllowed, 0, observer) == 0) {
  }
  detail::clearThroughUntouchedSides(state, observer);
}

// One test run: rounds until one affects an aircraft; a side left untouched
// has cleared through.
template <Dice D>
void RunEngagement(AirCombatState& state, D& dice) {
  NoAirCombatObserver nobody;
  runEngagementObserved(state, dice, nobody);
}

// Two bombers never meet in combat: both clear through and no dice are rolled.
inline bool bothBombers(const AirCombatSettings& settings) {
  return settings.activeBomber == 1 && settings.inactiveBomber == 1;
}

// One more test run, by the rules, as a series plays it, told to an observer.
template <Dice D, AirCombatObserver O>
void addTestRunObserved(AirCombatState& state, D& dice, O& observer) {
  if (!bothBombers(state.settings)) {
    runEngagementObserved(state, dice, observer);
    return;
  }
  state.snapshot = state.tallies;
  if constexpr (O::kObserves) observer.bombersFightNoRound();
  detail::clearThroughUntouchedSides(state, observer);
}

// The same watched by nobody: without the fast path's set-up, for a run at a time.
template <Dice D>
void addTestRun(AirCombatState& state, D& dice) {
  NoAirCombatObserver nobody;
  addTestRunObserved(state, dice, nobody);
}

// Plays `runs` more test runs from the dice's current state, adding to the
// tallies: a series played in slices ends as the whole series would. The real
// generator takes the fast path, which gives the same tallies; other dice play
// run by run.
template <Dice D>
void addTestRuns(AirCombatState& state, D& dice, std::int32_t runs) {
  if (runs <= 0) return;
  if (bothBombers(state.settings)) {
    state.tallies.AC += runs;
    state.tallies.DC += runs;
    return;
  }
  if constexpr (std::same_as<D, LcgRandom>) {
    addTestRunsFast(state, dice, runs);
  } else {
    for (std::int32_t run = 0; run < runs; ++run) RunEngagement(state, dice);
  }
}

template <Dice D>
void RunTestSeries(AirCombatState& state, D& dice) {
  ResetTallies(state);
  addTestRuns(state, dice, state.settings.runs);
}

}  // namespace quellstone
