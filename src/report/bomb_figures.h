// The three figures of a bombardment result line, as the window shows them:
// where each one's sums, text and exact odds are kept, and its names.
#pragma once

#include <string>

#include "bombardment.h"
#include "bombardment_odds.h"

namespace quellstone::report {

struct Figure {
  const char* name;
  const char* key;     // "points" makes "mean_points" and the exact "points"
  const char* sumKey;  // the sum's name in JSON and CSV
  const ResultColumn BombardmentState::*sums;
  std::string BombardmentLineTexts::*text;
  FigureOdds BombardmentLineOdds::*odds;
  bool isTotal;  // shown only with the repair cost included
};

inline constexpr Figure kFigures[] = {
    {"Points", "points", "BPdestr", &BombardmentState::BPdestr, &BombardmentLineTexts::points,
     &BombardmentLineOdds::points, false},
    {"Factories", "factories", "FacDestr", &BombardmentState::FacDestr,
     &BombardmentLineTexts::factories, &BombardmentLineOdds::factories, false},
    {"Total", "total", "Destr", &BombardmentState::Destr, &BombardmentLineTexts::total,
     &BombardmentLineOdds::total, true},
};

}  // namespace quellstone::report
