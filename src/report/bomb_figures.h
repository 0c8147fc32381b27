// The bombardment's three figures as every report of it names them, a target
// row's or the totals': where each is summed, told and worked out exactly.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "bombardment.h"
#include "bombardment_distribution.h"
#include "bombardment_odds.h"

namespace quellstone::report {

inline constexpr std::size_t kTotalSlot = 0;
// The totals' line, as the window names it.
inline constexpr std::string_view kTotalsTitle = "Total";
// A figure left out, as the window's total panels show it without the repair cost.
inline constexpr std::string_view kNoFigure = "-";

struct BombFigure {
  const char* name;
  const char* key;     // "points" makes "mean_points" and the exact "points"
  const char* sumKey;  // the sum's name in JSON and CSV
  const ResultColumn BombardmentState::*sums;
  std::string BombardmentLineTexts::*text;
  FigureOdds BombardmentLineOdds::*odds;
  FigureDistribution (RunDistribution::*distribution)() const;
  bool isTotal;  // shown only with the repair cost included

  bool shownWith(const BombardmentSettings& settings) const {
    return shownWith(settings.includeRepairCost);
  }
  bool shownWith(bool repairCost) const { return !isTotal || repairCost; }
};

// After the value in quotes, the problem of a figure that a setup without the repair cost has not.
inline constexpr std::string_view kNotWithoutRepairCost =
    " is not allowed without the factory repair cost included";

inline constexpr std::array<BombFigure, 3> kBombFigures{{
    {"Points", "points", "BPdestr", &BombardmentState::BPdestr, &BombardmentLineTexts::points,
     &BombardmentLineOdds::points, &RunDistribution::points, false},
    {"Factories", "factories", "FacDestr", &BombardmentState::FacDestr,
     &BombardmentLineTexts::factories, &BombardmentLineOdds::factories, &RunDistribution::factories,
     false},
    {"Total", "total", "Destr", &BombardmentState::Destr, &BombardmentLineTexts::total,
     &BombardmentLineOdds::total, &RunDistribution::total, true},
}};

}  // namespace quellstone::report
