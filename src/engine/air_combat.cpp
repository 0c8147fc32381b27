#include "air_combat.h"

namespace quellstone {

void ResetTallies(AirCombatState& state) { state.tallies = AirCombatTallies{}; }

std::string TallyText(std::int32_t count, std::int32_t runs) {
  const std::int32_t percent = runs > 0 ? (count * 100 + runs / 2) / runs : 0;
  return std::to_string(count) + " - " + std::to_string(percent) + " %";
}

namespace detail {
namespace {

// The counter a code adds one to at a target, or none. "ac" and "dc" are left
// to the caller: at a bomber they clear it through, at a fighter they may call
// for bounce combat.
TallyIndex outcomeCounter(AirCombatResult code, const AirCombatSide& target,
                          std::int32_t hexControl) {
  switch (code) {
    case AirCombatResult::ax1:
    case AirCombatResult::dx1: return target.pilotSurvives;
    case AirCombatResult::aa:
    case AirCombatResult::da: return target.aborted;
    case AirCombatResult::ax2: return target.pilotKilled;
    // Over its own side's ground a pilot who bails out comes home.
    case AirCombatResult::dx2:
      return hexControl == target.hexControl ? target.pilotSurvives : target.pilotKilled;
    case AirCombatResult::none:
    case AirCombatResult::ac:
    case AirCombatResult::dc: return kNoTally;
  }
  return kNoTally;
}

}  // namespace

RollEffect rollEffect(const AirCombatSettings& settings, const AirCombatSide& firer,
                      const AirCombatSide& target, AirCombatResult code) {
  const bool shifted = settings.nightMission == 1 && settings.*firer.nightfighter == 0;
  if (shifted) code = NightShift(code);
  if (const TallyIndex counter = outcomeCounter(code, target, settings.hexControl);
      counter != kNoTally) {
    return {counter, false, code, shifted};
  }
  const bool clears = code == AirCombatResult::ac || code == AirCombatResult::dc;
  if (settings.*target.bomber != 0) {
    return {clears ? target.clearedThrough : kNoTally, false, code, shifted};
  }
  const bool firerIsBomber = settings.*firer.bomber != 0;
  const bool bounce = code == AirCombatResult::dc || (code == AirCombatResult::ac && firerIsBomber);
  return {kNoTally, bounce, code, shifted};
}

}  // namespace detail
}  // namespace quellstone
