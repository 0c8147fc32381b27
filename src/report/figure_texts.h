// Every rule that turns a figure into text, each written once: a sampled
// share of the runs or mean per run, its 95 % margin and the exact value
// beside it, as tables, notes and charts tell them; the exact spread of a
// figure; the sentences of the windows' tooltips made of them; and the
// shortest text of a double for CSV.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bombardment_distribution.h"
#include "bombardment_odds.h"

namespace quellstone::report {

// Half the width of the 95 % interval around a sampled share of the runs
// (normal approximation) and around a sampled mean per run, given the exact
// standard deviation of one run. Without runs nothing was sampled: 0.
double shareMargin(std::int32_t count, std::int32_t runs);
double meanMargin(double standardDeviation, std::int32_t runs);

// One run is no sample to tell a spread from: its share of a count is 0 % or
// 100 %, where the formula of the margin gives 0, and its mean is its own
// figure. A series of one run has no margin: kNoFigure stands in its place,
// and the table tells why beside it. (Without runs, nothing sampled has the
// margin 0, as the formula gives.)
bool hasMargin(std::int32_t runs);
inline constexpr std::string_view kNoMarginNote =
    "No margin: one run shows no spread, and a margin needs 2 runs or more";
// The line a table of a series of that many runs ends with: the note, or nothing.
std::string marginNoteLine(std::int32_t runs);
// The hint over a result's tables on the page: its own words, if any, then the note, if any.
std::string resultHint(std::string_view hint, std::int32_t runs);

// Where a figure is told, which sets its decimals and where its unit stands.
enum class Telling {
  table,  // the command line's and the page's tables: "16.4 %", "±0.73 %", "16.654 %"
  note,   // the windows' tooltips and copies, units in the sentence or header: "16.36"
  chart,  // the page's chart of exact chances: "16.7 %"
  axis,   // a chart's axis of chances: "25 %"
  card,   // the printed odds card, its unit in the heading: "16.7"
};

// A count's share of the runs and its margin (kNoFigure for one run), in
// percent, and an exact chance.
std::string sampledShareText(std::int32_t count, std::int32_t runs, Telling telling);
std::string shareMarginText(std::int32_t count, std::int32_t runs, Telling telling);
std::string chanceText(double probability, Telling telling);
// The same, except that a chance which is neither nil nor certain never reads
// as either: "<0.001 %" and ">99.999 %" where the decimals run out.
std::string boundedChanceText(double probability, Telling telling);

// A sum's mean per run (in a table, the window's own text) and its margin
// (kNoFigure for one run);
// the exact mean, a whole number of tenths, with its one decimal wherever it is told.
std::string sampledMeanText(std::int32_t sum, std::int32_t runs, Telling telling);
std::string meanMarginText(const FigureOdds& exact, std::int32_t runs, Telling telling);
std::string exactMeanText(const FigureOdds& exact);
// A whole number of tenths, 0 or more, with its one decimal: 69 is "6.9".
std::string tenthsText(std::int64_t tenths);

// What a change adds to an exact chance, in percentage points, and to an exact
// mean, a whole number of tenths: "+1.234", "-0.050", "0.000"; "+0.3", "0.0".
std::string chanceChangeText(double probabilityDifference);
std::string meanChangeText(std::int64_t tenths);

// A combat value or a column of the air combat table as told: "-3", "0", "+3".
std::string signedText(int value);

// A column of the bombardment table (0 .. 8) by its strategic factors: "0",
// "1", "2-3", ..., "25+".
std::string bombingColumnName(int column);

// The exact standard deviation of a figure per run: "3.95"; and what a change adds to it: "+0.12".
std::string deviationText(const FigureOdds& exact);
std::string deviationChangeText(double difference);

struct FigureTexts {
  std::string sampled;
  std::string margin;
  std::string exact;
};

FigureTexts shareTexts(std::int32_t count, std::int32_t runs, double exactProbability,
                       Telling telling);
FigureTexts meanTexts(std::int32_t sum, std::int32_t runs, const FigureOdds& exact,
                      Telling telling);

// The titles of a figure's margin and exact columns.
inline constexpr std::string_view kMarginTitle = "±95 %";
inline constexpr std::string_view kExactTitle = "exact";

// A count with its noun, the singular for one: "1 run", "0 runs", "2 factories".
std::string countText(std::int64_t count, std::string_view one, std::string_view many);

// ---- The windows' tooltips, from texts told as notes

// "Sampled 16.36 % ± 0.73 %, exact 16.65 %"; without a margin, the note on it follows.
std::string shareNote(const FigureTexts& share);

// "Sampled 0.431 ± 0.003 per run, exact 0.4"; without a margin, the note on it follows.
std::string meanNote(const FigureTexts& mean);

// Where the middle eight tenths of the runs fall, from the 10th to the 90th
// percentile: "In 8 of 10 runs between 9 and 21", "In 8 of 10 runs exactly 1",
// and for a figure that never varies "In every run exactly 0".
std::string spreadNote(const FigureDistribution& figure);

// A mean's note, then the sentence of its spread.
std::string meanAndSpreadNote(const FigureTexts& mean, std::string_view spread);

// A checksum has no margin: it only confirms the column.
std::string checksumNote(std::int32_t runs);

// For a total column that shows "-".
inline constexpr std::string_view kRepairCostLeftOutNote =
    "No total: the factory repair cost is not included";

// ---- CSV

// The shortest text that reads back as the same double, as JSON writes it.
std::string shortestText(double value);

}  // namespace quellstone::report
