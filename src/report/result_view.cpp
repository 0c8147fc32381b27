/*
 * Turns a finished series into a JSON view whose figures are already formatted as text, while
 * counts, runs and seeds go in as numbers. The air view has a row per outcome with both sides next
 * to each other and closes with a checksum row. The bombardment view has a row per target and
 * closes with the total, all built by the same line function.
 */
#include "result_view.h"

#include "figures.h"

namespace quellstone::report {
namespace {

Json figureJson(const std::string& sampled, const std::string& margin, const std::string& exact) {
  return Json{{"sampled", sampled}, {"margin", margin}, {"exact", exact}};
}

// "51.2 %": the share of the runs to one decimal.
std::string sampledShareText(std::int32_t count, std::int32_t runs) {
  // The factor 100.0 makes the calculation floating-point before the division: 512 of 1000 runs
  // gives "51.2 %".
  return fixedText(100.0 * count / runs, 1) + " %";
}

Json sideJson(const AirSeriesResult& result, TallyIndex index) {
  const std::int32_t runs = result.settings.runs;
  AirCombatTallies tallies = result.tallies;  // tally() hands out a counter to change
  const std::int32_t count = tally(tallies, index);
  // A result may come without exact odds; the text is then empty, but the key stays in the JSON.
  const std::string exact = result.exact ? exactShareText(result.exact->probability(index)) : "";
  return Json{
      {"count", count},
      {"share", figureJson(sampledShareText(count, runs), shareMarginText(count, runs), exact)}};
}

// Each side's counters add up to the runs: a checksum has no margin and no exact value.
Json checksumJson(std::int32_t sum, std::int32_t runs) {
  return Json{{"count", sum}, {"share", figureJson(sampledShareText(sum, runs), "", "")}};
}

Json bombFigureJson(const BombSeriesResult& result, const BombFigure& figure, std::size_t slot) {
  // A hidden figure becomes null under its usual key, so lines have the same keys with or without
  // the repair cost.
  if (!shown(result, figure)) return Json(nullptr);
  const FigureOdds& odds = result.exact[slot].*figure.odds;
  return figureJson(result.texts[slot].*figure.text, meanMarginText(odds, result.state.Runs),
                    tenthsText(odds.meanTenths));
}

Json bombLineJson(const BombSeriesResult& result, std::size_t slot) {
  Json line;
  if (slot == kTotalSlot) {
    // The total belongs to no single target, so the target keys are null instead of absent.
    line = Json{{"row", nullptr}, {"SF", nullptr}, {"Fac", nullptr}, {"Intercepted", nullptr}};
  } else {
    // Slot 0 is the total in the texts and exact odds, while the targets start at index 0: slot 1
    // reads targets[0].
    const BombardmentTarget& target = result.state.targets[slot - 1];
    line = Json{
        {"row", slot}, {"SF", target.SF}, {"Fac", target.Fac}, {"Intercepted", target.Intercepted}};
  }
  for (const BombFigure& figure : kBombFigures) {
    line[figure.key] = bombFigureJson(result, figure, slot);
  }
  return line;
}

}  // namespace

Json airView(const AirSeriesResult& result) {
  Json rows = Json::array();
  for (const OutcomeRow& outcome : kOutcomeRows) {
    rows.push_back(Json{{"outcome", outcome.label},
                        {"active", sideJson(result, outcome.active)},
                        {"inactive", sideJson(result, outcome.inactive)}});
  }
  const std::int32_t runs = result.settings.runs;
  rows.push_back(Json{{"outcome", "Checksum"},
                      {"active", checksumJson(result.tallies.activeSum(), runs)},
                      {"inactive", checksumJson(result.tallies.inactiveSum(), runs)}});
  return Json{{"tool", "air"}, {"runs", runs}, {"seed", result.seed}, {"rows", rows}};
}

Json bombView(const BombSeriesResult& result) {
  Json rows = Json::array();
  // Starts at 1 to pass over the total's slot, which is added afterwards so that it ends up as the
  // last row.
  for (std::size_t row = 1; row <= kTargetRows; ++row) rows.push_back(bombLineJson(result, row));
  rows.push_back(bombLineJson(result, kTotalSlot));
  return Json{{"tool", "bomb"},
              {"runs", result.state.Runs},
              {"seed", result.seed},
              {"repairCost", result.includeRepairCost},
              {"rows", rows}};
}

}  // namespace quellstone::report
