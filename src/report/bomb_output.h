// The bombardment results for every front end: for people, as JSON and as CSV
// on the command line, as the window's clipboard text and as the page's view.
// Each line, a target row's or the totals', has the window's three figures.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "bombardment_distribution.h"
#include "series.h"
#include "settings_text.h"
#include "sim_options.h"
#include "text_out.h"

namespace quellstone::report {

inline constexpr std::size_t kTotalSlot = 0;

// The three figures of a line, as the window shows them.
struct BombFigure {
  const char* name;
  const char* key;     // "points" makes "mean_points" and the exact "points"
  const char* sumKey;  // the sum's name in JSON and CSV
  const ResultColumn BombardmentState::*sums;
  std::string BombardmentLineTexts::*text;
  FigureOdds BombardmentLineOdds::*odds;
  FigureDistribution (RunDistribution::*distribution)() const;
  bool isTotal;  // shown only with the repair cost included
};

inline constexpr std::array<BombFigure, 3> kBombFigures{{
    {"Points", "points", "BPdestr", &BombardmentState::BPdestr, &BombardmentLineTexts::points,
     &BombardmentLineOdds::points, &RunDistribution::points, false},
    {"Factories", "factories", "FacDestr", &BombardmentState::FacDestr,
     &BombardmentLineTexts::factories, &BombardmentLineOdds::factories, &RunDistribution::factories,
     false},
    {"Total", "total", "Destr", &BombardmentState::Destr, &BombardmentLineTexts::total,
     &BombardmentLineOdds::total, &RunDistribution::total, true},
}};

bool shown(const BombSeriesResult& result, const BombFigure& figure);
bool shown(const BombardmentSettings& settings, const BombFigure& figure);

// With options.distribution, the exact distribution of a run follows the
// series (not in CSV: quellstone-sim refuses that pair).

void printBombardment(TextOut& out, const SimOptions& options, const BombSeriesResult& result);

std::string bombCopyText(const BombSeriesResult& result);

// {"tool": "bomb", "runs", "seed", "repairCost", "caption", "titles": {"mean",
// "exact"}, "targetTitles": ["Row", "SF", "Fac", "Intercepted"], "figures":
// [{"key", "title"}], "rows": [{"row", "target": [cells under targetTitles],
// "points", "factories", "total"}, ...]}: rows 1 to 10, then the totals with
// a null row; a figure not shown is "-".
Json bombView(const BombSeriesResult& result);

}  // namespace quellstone::report
