// Events of a game played with the engine's own dice, one run each as a
// series plays it, of settings chosen at random: for the tests that hold a
// game's luck against the dice and for the benchmark of a long game.
#pragma once

#include <cstdint>
#include <random>

#include "air_combat.h"
#include "bombardment.h"
#include "game_luck.h"

namespace quellstone::testing {

// A whole number from 0 to values - 1, the same with every library.
inline std::int32_t pick(std::mt19937_64& chooser, std::int32_t values) {
  return static_cast<std::int32_t>(chooser() % static_cast<std::uint64_t>(values));
}

inline AirCombatSettings randomAirCombatSettings(std::mt19937_64& chooser) {
  return {.combatValue = kMinCombatValue + pick(chooser, kMaxCombatValue - kMinCombatValue + 1),
          .runs = 1,
          .bounceAllowed = pick(chooser, 2),
          .nightMission = pick(chooser, 2),
          .hexControl = pick(chooser, 3),
          .activeBomber = pick(chooser, 2),
          .inactiveBomber = pick(chooser, 2),
          .activeNightfighter = pick(chooser, 2),
          .inactiveNightfighter = pick(chooser, 2)};
}

inline std::array<BombardmentTarget, kTargetRows> randomTargets(std::mt19937_64& chooser) {
  std::array<BombardmentTarget, kTargetRows> targets{};
  for (BombardmentTarget& target : targets) {
    target = {.SF = pick(chooser, kMaxStrategicFactors + 1),
              .Intercepted = pick(chooser, 2),
              .Fac = pick(chooser, kMaxFactories + 1)};
  }
  return targets;
}

// The two counters that one test run added.
inline AirCombatEvent playedAirCombat(const AirCombatSettings& settings, bool mineActive,
                                      LcgRandom& dice) {
  AirCombatState state;
  state.settings = settings;
  addTestRuns(state, dice, 1);
  AirCombatEvent event{settings, mineActive, kNoTally, kNoTally};
  for (int i = 0; i < kTallyCount; ++i) {
    const auto counter = static_cast<TallyIndex>(i);
    if (tally(state.tallies, counter) == 0) continue;
    (counter <= kAC ? event.activeEnded : event.inactiveEnded) = counter;
  }
  return event;
}

// What one run destroyed over all its rows.
inline RaidEvent playedRaid(const BombardmentSettings& settings, bool mineBombers,
                            LcgRandom& dice) {
  BombardmentState state;
  state.targets = settings.targets;
  addBombardmentRuns(state, dice, 1, settings.allowFactoryDestruction);
  RaidEvent event{settings, mineBombers, 0, 0};
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    event.points += state.BPdestr[row];
    event.factories += state.FacDestr[row];
  }
  return event;
}

}  // namespace quellstone::testing
