#include "air_outcomes.h"

namespace quellstone::report {

Json airSidesJson() {
  Json sides = Json::array();
  for (const AirSide& side : kAirSides) {
    sides.push_back({{"key", side.key}, {"caption", side.names.aircraft}});
  }
  return sides;
}

std::string outcomeKey(const AirSide& side) {
  std::string key(side.names.name);
  for (const OutcomeRow& outcome : kOutcomeRows) {
    key.append(&outcome == kOutcomeRows.data() ? ": " : ", ")
        .append(kTallyNames[outcome.*side.counter])
        .append(" ")
        .append(outcome.label);
  }
  return key;
}

}  // namespace quellstone::report
