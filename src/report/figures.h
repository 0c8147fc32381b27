// The figures of a result and their texts, as every front end names and shows
// them: the air combat outcomes by side, the bombardment's three figures per
// line, each with its 95 % margin and its exact value.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "air_combat.h"
#include "series.h"

namespace quellstone::report {

// ---- Air combat

struct OutcomeRow {
  const char* label;
  TallyIndex active;
  TallyIndex inactive;
};

// The rows of the air combat window's result grid.
inline constexpr std::array<OutcomeRow, 4> kOutcomeRows{{
    {"Destroyed - pilot killed", kAX2, kDX2},
    {"Destroyed - pilot survives", kAX1, kDX1},
    {"Aborted", kAA, kDA},
    {"Cleared through", kAC, kDC},
}};

// "±0.98 %": the margin of a sampled share, in percentage points.
std::string shareMarginText(std::int32_t count, std::int32_t runs);
// "51.234 %": an exact chance.
std::string exactShareText(double probability);

// ---- Bombardment

inline constexpr std::size_t kTotalSlot = 0;

// The three figures of a line, as the window shows them.
struct BombFigure {
  const char* name;
  const char* key;     // "points" makes "mean_points" and the exact "points"
  const char* sumKey;  // the sum's name in JSON and CSV
  const ResultColumn BombardmentState::*sums;
  std::string BombardmentLineTexts::*text;
  FigureOdds BombardmentLineOdds::*odds;
  bool isTotal;  // shown only with the repair cost included
};

inline constexpr std::array<BombFigure, 3> kBombFigures{{
    {"Points", "points", "BPdestr", &BombardmentState::BPdestr, &BombardmentLineTexts::points,
     &BombardmentLineOdds::points, false},
    {"Factories", "factories", "FacDestr", &BombardmentState::FacDestr,
     &BombardmentLineTexts::factories, &BombardmentLineOdds::factories, false},
    {"Total", "total", "Destr", &BombardmentState::Destr, &BombardmentLineTexts::total,
     &BombardmentLineOdds::total, true},
}};

bool shown(const BombSeriesResult& result, const BombFigure& figure);

// Exact means are whole tenths: "3.2" is the value itself, not a rounding.
std::string tenthsText(std::int64_t tenths);
// "±0.012": the margin of a sampled mean per run.
std::string meanMarginText(const FigureOdds& odds, std::int32_t runs);

}  // namespace quellstone::report
