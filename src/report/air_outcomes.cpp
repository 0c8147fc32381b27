#include "air_outcomes.h"

namespace quellstone::report {

Json airSidesJson() {
  Json sides = Json::array();
  for (const AirSide& side : kAirSides) {
    sides.push_back({{"key", side.key}, {"caption", side.names.aircraft}});
  }
  return sides;
}

}  // namespace quellstone::report
