// The engagement of the air combat rules as a table: which roll comes next,
// which counters a roll adds to and whether it decides the run, for every roll
// point of a round and every dice total. The fast series and the exact odds walk
// it; the literal rules in air_combat.h are what it is checked against.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "air_combat.h"
#include "air_combat_table.h"

namespace quellstone {

// The places in a round where a roll is made. A bounce round is started either
// by the round's roll at the active aircraft or by its roll at the inactive one.
// Only the active side can have changed before a roll at the inactive
// aircraft; before a roll at the active aircraft nothing has.
enum class RollPoint : std::uint8_t {
  RoundAtActive,
  BounceAAtActive,  // bounce round started by the roll at the active aircraft
  BounceAAtInactive,
  BounceAAtInactiveActiveHit,  // ... after the active side changed
  RoundAtInactive,
  RoundAtInactiveActiveHit,
  BounceIAtActive,  // bounce round started by the roll at the inactive aircraft
  BounceIAtInactive,
  BounceIAtInactiveActiveHit,
};
inline constexpr int kRollPoints = 9;

struct AirCombatChartStep {
  RollPoint next = RollPoint::RoundAtActive;
  std::array<TallyIndex, 2> counters{kNoTally,
                                     kNoTally};  // the roll's outcome, then cleared through
  bool endsRun = false;
};

struct AirCombatChart {
  std::array<std::array<AirCombatChartStep, kDiceTotals>, kRollPoints> steps;  // [point][total - 2]
  std::array<int, kRollPoints> columns{};  // the table column each point rolls in

  const AirCombatChartStep& step(RollPoint point, int diceTotal) const {
    return steps[static_cast<std::size_t>(point)]
                [static_cast<std::size_t>(diceTotal - kLowestDiceTotal)];
  }
};

// The chart of a setting. Not for two bombers: they never fight.
AirCombatChart buildAirCombatChart(const AirCombatSettings& settings);

}  // namespace quellstone
