// Every setting that the air combat window allows, for the tests that check a
// property of the engine or of the exact odds across all of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "air_combat.h"

namespace quellstone::testing {

// The 18 combat values, each with the 3 hex controls and the 64 combinations
// of the six switches, all at the same run count.
inline std::vector<AirCombatSettings> everyAirCombatSetting(std::int32_t runs) {
  std::vector<AirCombatSettings> all;
  for (std::int32_t cv = kMinCombatValue; cv <= kMaxCombatValue; ++cv) {
    for (int switches = 0; switches < 64; ++switches) {
      for (std::int32_t hex = kSeaArea; hex <= kInactiveSideHex; ++hex) {
        const auto bit = [switches](int n) { return (switches >> n) & 1; };
        all.push_back({.combatValue = cv,
                       .runs = runs,
                       .bounceAllowed = bit(0),
                       .nightMission = bit(1),
                       .hexControl = hex,
                       .activeBomber = bit(2),
                       .inactiveBomber = bit(3),
                       .activeNightfighter = bit(4),
                       .inactiveNightfighter = bit(5)});
      }
    }
  }
  return all;
}

// A setting in a failure message.
inline std::string describeSetting(const AirCombatSettings& s) {
  const auto pair = [](std::int32_t active, std::int32_t inactive) {
    return std::to_string(active) + "/" + std::to_string(inactive);
  };
  return "cv " + std::to_string(s.combatValue) + " hex " + std::to_string(s.hexControl) +
         " bounce " + std::to_string(s.bounceAllowed) + " night " + std::to_string(s.nightMission) +
         " bombers " + pair(s.activeBomber, s.inactiveBomber) + " nightfighters " +
         pair(s.activeNightfighter, s.inactiveNightfighter);
}

}  // namespace quellstone::testing
