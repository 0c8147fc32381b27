/*
 * Turns counts, chances and whole tenths into the short texts that reports show, and decides
 * whether a figure is shown at all.
 */
#include "figures.h"

#include "report_common.h"

namespace quellstone::report {

std::string shareMarginText(std::int32_t count, std::int32_t runs) {
  return "±" + fixedText(100 * shareMargin(count, runs), 2) + " %";
}

std::string exactShareText(double probability) { return fixedText(100 * probability, 3) + " %"; }

bool shown(const BombSeriesResult& result, const BombFigure& figure) {
  return !figure.isTotal || result.includeRepairCost;
}

// Integer division and remainder keep the value exact: 32 splits into 3 and 2 and gives "3.2".
std::string tenthsText(std::int64_t tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string meanMarginText(const FigureOdds& odds, std::int32_t runs) {
  return "±" + fixedText(meanMargin(odds.standardDeviation(), runs), 3);
}

}  // namespace quellstone::report
