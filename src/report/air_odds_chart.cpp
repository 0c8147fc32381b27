/*
 * Works out each side's exact chance of each outcome at every combat value and turns that grid
 * into the JSON the page's chart draws. oddsChartGrid supplies the numbers; airChartView calls it
 * for the chosen settings and, in a comparison, once more for the pinned ones, then pairs the two
 * grids by index. The pairing holds because both grids step through the same combat values in the
 * same order. Chances, readouts and JSON keys all follow the order of kAirSides and kOutcomeRows.
 */
#include "air_odds_chart.h"

#include "chart_axes.h"
#include "exact_figures.h"
#include "figure_texts.h"

namespace quellstone::report {

// The combat value that comes in with the settings has no effect, as each point overwrites it: two
// settings that differ only there give equal grids.
std::vector<OddsChartPoint> oddsChartGrid(AirCombatSettings settings) {
  Setup setup = defaultSetup(Command::air);
  std::vector<OddsChartPoint> points;
  for (std::int32_t cv = kMinCombatValue; cv <= kMaxCombatValue; ++cv) {
    setup.air = settings;
    setup.air.combatValue = cv;
    const ExactFigures figures = exactFigures(setup);
    OddsChartPoint point{cv, {}};
    for (std::size_t side = 0; side < kAirSides.size(); ++side) {
      for (std::size_t o = 0; o < kOutcomeRows.size(); ++o) {
        // The side's member pointer picks one of the row's two counters: side 1 with row 2,
        // "Aborted", reads kDA.
        point.chances[side][o] = figures.chance(kOutcomeRows[o].*kAirSides[side].counter);
      }
    }
    points.push_back(point);
  }
  return points;
}

namespace {

// The chart's heading, and what it shows and how to read it.
constexpr std::string_view kHeading = "Exact odds across combat values";
constexpr std::string_view kHint =
    "The chance of each outcome for each side's aircraft at every combat value, the other settings "
    "as chosen. Point at a combat value, or move along them with the arrow keys.";

}  // namespace

// A null `pinned` means no comparison: the "pinned" and "curves" keys are then left out
// altogether.
Json airChartView(const AirCombatSettings& settings, const AirCombatSettings* pinned) {
  // Every third combat value from the lowest is labelled on the axis, and the highest.
  constexpr std::int32_t kLabelEvery = 3;
  const std::int32_t chosen = settings.combatValue;
  Json outcomes = Json::array();
  for (const OutcomeRow& outcome : kOutcomeRows) outcomes.push_back(outcome.label);
  const std::vector<OddsChartPoint> grid = oddsChartGrid(settings);
  const std::vector<OddsChartPoint> pinnedGrid =
      pinned ? oddsChartGrid(*pinned) : std::vector<OddsChartPoint>{};
  Json points = Json::array();
  Json ticks = Json::array();
  for (std::size_t p = 0; p < grid.size(); ++p) {
    const OddsChartPoint& point = grid[p];
    const std::int32_t cv = point.combatValue;
    Json json{{"cv", cv}, {"text", signedText(cv)}, {"labels", Json::object()}};
    if (pinned) json["pinned"] = Json::object();
    for (std::size_t side = 0; side < kAirSides.size(); ++side) {
      // "CV +1 (chosen): Destroyed - pilot killed 16.7 %, Destroyed - pilot survives 16.3 %,
      // ...", with A's chance beside each in a comparison: "16.7 % (A 15.2 %)".
      std::string label =
          std::string(kCvTitle) + " " + signedText(cv) + (cv == chosen ? " (chosen)" : "") + ": ";
      Json chances = Json::array();
      Json pinnedChances = Json::array();
      for (std::size_t o = 0; o < kOutcomeRows.size(); ++o) {
        const double chance = point.chances[side][o];
        const std::string text = chanceText(chance, Telling::chart);
        chances.push_back({{"chance", chance}, {"text", text}});
        if (o > 0) label += ", ";
        label.append(kOutcomeRows[o].label).append(" ").append(text);
        // Without a comparison pinnedGrid is empty, so the rest of the loop, which indexes it,
        // must be skipped.
        if (!pinned) continue;
        const double pinnedChance = pinnedGrid[p].chances[side][o];
        const std::string pinnedText = chanceText(pinnedChance, Telling::chart);
        pinnedChances.push_back({{"chance", pinnedChance}, {"text", pinnedText}});
        // Added before the next round's comma, so that A's chance stands beside the outcome it
        // belongs to.
        label.append(pinnedNote(pinnedText));
      }
      json[kAirSides[side].key] = chances;
      json["labels"][kAirSides[side].key] = label;
      if (pinned) json["pinned"][kAirSides[side].key] = pinnedChances;
    }
    points.push_back(json);
    // Counted from the lowest value: with -9 to 8 this labels -9, -6, -3, 0, 3 and 6. The highest
    // gives 17 % 3 = 2, so it needs the second condition.
    if ((cv - kMinCombatValue) % kLabelEvery == 0 || cv == kMaxCombatValue) {
      ticks.push_back({{"cv", cv}, {"text", signedText(cv)}});
    }
  }
  Json view{{"heading", kHeading},
            {"hint", kHint},
            {"axis", valueFlag(Command::air, kCvFlag)->label},
            {"valueName", kCvTitle},
            {"chosen", chosen},
            {"outcomes", outcomes},
            {"sides", airSidesJson()},
            {"points", points},
            {"ticks", ticks},
            {"chanceTicks", chanceTicksJson()}};
  if (pinned) {
    view["curves"] = comparedSetupsJson();
  }
  return view;
}

}  // namespace quellstone::report
