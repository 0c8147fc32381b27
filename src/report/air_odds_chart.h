// The air combat's exact odds across the combat values, as its grid: for each
// combat value, each side's chance of each outcome, the other settings as
// given. The page's chart reads it.
#pragma once

#include <array>
#include <vector>

#include "air_outcomes.h"

namespace quellstone::report {

struct OddsChartPoint {
  std::int32_t combatValue = 0;
  // By side in kAirSides' order, then by outcome in kOutcomeRows' order.
  std::array<std::array<double, kOutcomeRows.size()>, kAirSides.size()> chances{};
};

// One point per combat value from -9 to 8.
std::vector<OddsChartPoint> oddsChartGrid(AirCombatSettings settings);

// {"heading", "hint": the chart's words, "axis", "valueName", "chosen": the
// settings' own CV, "outcomes": [labels], "sides": [{"key", "caption"}],
// "points": [{"cv", "text": "+1", "labels": {"active", "inactive"}: each
// side's readout, "active": [{"chance", "text"}, ... per outcome], "inactive":
// ...}, ...], "ticks": [{"cv", "text"}]: the values the axis labels,
// "chanceTicks": [{"chance", "text"}]}.
// In a comparison, with a pinned setup A's chances beside: each point's
// "pinned": {"active", "inactive"} chances, A's text in each readout, and
// "curves": [{"key": "setup", "label"}, {"key": "pinned", "label"}] to tell
// the two sets of curves apart.
Json airChartView(const AirCombatSettings& settings, const AirCombatSettings* pinned = nullptr);

}  // namespace quellstone::report
