#include "air_odds_chart.h"

#include "air_combat_odds.h"
#include "chart_axes.h"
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
  // Every third combat value from the lowest is labelled on the axis, and the highest.
  constexpr std::int32_t kLabelEvery = 3;
  const std::int32_t chosen = settings.combatValue;
  Json outcomes = Json::array();
  for (const OutcomeRow& outcome : kOutcomeRows) outcomes.push_back(outcome.label);
  Json points = Json::array();
  Json ticks = Json::array();
  for (const OddsChartPoint& point : oddsChartGrid(settings)) {
    const std::int32_t cv = point.combatValue;
    Json json{{"cv", cv}, {"text", signedText(cv)}, {"labels", Json::object()}};
    for (std::size_t side = 0; side < kAirSides.size(); ++side) {
      // "CV +1 (chosen): Destroyed - pilot killed 16.7 %, Destroyed - pilot survives 16.3 %, ..."
      std::string label =
          std::string(kCvTitle) + " " + signedText(cv) + (cv == chosen ? " (chosen)" : "") + ": ";
      Json chances = Json::array();
      for (std::size_t o = 0; o < kOutcomeRows.size(); ++o) {
        const double chance = point.chances[side][o];
        const std::string text = chanceText(chance, Telling::chart);
        chances.push_back({{"chance", chance}, {"text", text}});
        if (o > 0) label += ", ";
        label.append(kOutcomeRows[o].label).append(" ").append(text);
      }
      json[kAirSides[side].key] = chances;
      json["labels"][kAirSides[side].key] = label;
    }
    points.push_back(json);
    if ((cv - kMinCombatValue) % kLabelEvery == 0 || cv == kMaxCombatValue) {
      ticks.push_back({{"cv", cv}, {"text", signedText(cv)}});
    }
  }
  return Json{{"axis", valueFlag(Command::air, kCvFlag)->label},
              {"valueName", kCvTitle},
              {"chosen", chosen},
              {"outcomes", outcomes},
              {"sides", airSidesJson()},
              {"points", points},
              {"ticks", ticks},
              {"chanceTicks", chanceTicksJson()}};
}

}  // namespace quellstone::report
