/*
 * Formats sampled counts and sums with their margins and exact values, then joins those texts into
 * notes.
 */
#include "result_notes.h"

#include "report_common.h"
#include "series.h"

namespace quellstone::report {

double perRun(std::int32_t value, std::int32_t runs) {
  // The cast keeps the fraction: 1 in 4 runs gives 0.25, where integer division would give 0.
  return runs > 0 ? static_cast<double>(value) / runs : 0.0;
}

FigureTexts shareTexts(std::int32_t count, std::int32_t runs, double exactProbability) {
  return {fixedText(100 * perRun(count, runs), 2), fixedText(100 * shareMargin(count, runs), 2),
          fixedText(100 * exactProbability, 2)};
}

// The margin comes from the exact distribution's standard deviation, not from the spread of the
// sampled runs.
FigureTexts meanTexts(std::int32_t sum, std::int32_t runs, const FigureOdds& exact) {
  return {fixedText(perRun(sum, runs), 3),
          fixedText(meanMargin(exact.standardDeviation(), runs), 3), fixedText(exact.mean(), 1)};
}

std::string shareNote(const FigureTexts& share) {
  return "Sampled " + share.sampled + " % ± " + share.margin + " %, exact " + share.exact + " %";
}

std::string meanNote(const FigureTexts& mean) {
  return "Sampled " + mean.sampled + " ± " + mean.margin + " per run, exact " + mean.exact;
}

std::string checksumNote(std::int32_t runs) {
  return "The four counts of the column add up to the " + std::to_string(runs) + " runs";
}

}  // namespace quellstone::report
