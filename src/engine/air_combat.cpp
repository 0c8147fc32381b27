#include "air_combat.h"

namespace quellstone {

void ResetTallies(AirCombatState& state) { state.tallies = AirCombatTallies{}; }

std::string TallyText(std::int32_t count, std::int32_t runs) {
  const std::int32_t percent = (count * 100 + runs / 2) / runs;
  return std::to_string(count) + " - " + std::to_string(percent) + " %";
}

namespace detail {

std::int32_t AirCombatTallies::*outcomeCounter(AirCombatResult code, const AirCombatSide& target,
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
    case AirCombatResult::dc: return nullptr;
  }
  return nullptr;
}

}  // namespace detail
}  // namespace quellstone
