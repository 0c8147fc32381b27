// A sampled figure beside its 95 % margin and its exact value, as texts: the
// window's tooltips say them in a sentence, its copy puts them in cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bombardment_odds.h"

namespace quellstone::report {

struct FigureTexts {
  std::string sampled;
  std::string margin;
  std::string exact;
};

// A count or sum per run; without runs nothing was sampled: 0.
double perRun(std::int32_t value, std::int32_t runs);

// A count's share of the runs, in percent with two decimals.
FigureTexts shareTexts(std::int32_t count, std::int32_t runs, double exactProbability);

// A sum's mean per run with three decimals; the exact mean, a whole number of
// tenths, with one.
FigureTexts meanTexts(std::int32_t sum, std::int32_t runs, const FigureOdds& exact);

// "Sampled 16.36 % ± 0.73 %, exact 16.65 %"
std::string shareNote(const FigureTexts& share);

// "Sampled 0.431 ± 0.003 per run, exact 0.4"
std::string meanNote(const FigureTexts& mean);

// A checksum has no margin: it only confirms the column.
std::string checksumNote(std::int32_t runs);

// For a total column that shows "-".
inline constexpr std::string_view kRepairCostLeftOutNote =
    "No total: the factory repair cost is not included";

}  // namespace quellstone::report
