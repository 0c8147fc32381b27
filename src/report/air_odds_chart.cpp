#include "air_odds_chart.h"

#include "air_combat_odds.h"
#include "figure_texts.h"

namespace quellstone::report {
namespace {}  // namespace

std::vector<OddsChartPoint> oddsChartGrid(AirCombatSettings settings) {
  std::vector<OddsChartPoint> points;
  for (std::int32_t cv = kMinCombatValue; cv <= kMaxCombatValue; ++cv) {
    settings.combatValue = cv;
    const AirCombatOdds odds = exactAirCombatOdds(settings);
    OddsChartPoint point{cv, {}};
    for (std::size_t side = 0; side < kAirSides.size(); ++side) {
      for (std::size_t o = 0; o < kOutcomeRows.size(); ++o) {
        point.chances[side][o] = odds.probability(kOutcomeRows[o].*kAirSides[side].counter);
      }
    }
    points.push_back(point);
  }
  return points;
}

Json airChartView(const AirCombatSettings& settings) {
  Json outcomes = Json::array();
  for (const OutcomeRow& outcome : kOutcomeRows) outcomes.push_back(outcome.label);
  Json points = Json::array();
  for (const OddsChartPoint& point : oddsChartGrid(settings)) {
    Json json{{"cv", point.combatValue}};
    for (std::size_t side = 0; side < kAirSides.size(); ++side) {
      Json chances = Json::array();
      for (const double chance : point.chances[side]) {
        chances.push_back({{"chance", chance}, {"text", chanceText(chance, Telling::chart)}});
      }
      json[kAirSides[side].key] = chances;
    }
    points.push_back(json);
  }
  return Json{{"axis", valueFlag(Command::air, kCvFlag)->label},
              {"valueName", kCvTitle},
              {"chosen", settings.combatValue},
              {"outcomes", outcomes},
              {"sides", airSidesJson()},
              {"points", points}};
}

}  // namespace quellstone::report
