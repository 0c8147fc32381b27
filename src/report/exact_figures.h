// A setup's exact figures, worked out from its dice, as what-if and versus
// tell them and the odds chart draws them: the air combat's chance of each
// counter and of each side's aircraft destroyed, or the bombardment's exact
// odds of each target row and of the whole run. And the difference of two
// setups' figures, B - A.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "air_combat_odds.h"
#include "air_outcomes.h"
#include "bomb_figures.h"
#include "setup.h"

namespace quellstone::report {

// Rows 1 .. 10 in slots 1 .. 10, the whole run in kTotalSlot.
using BombLinesOdds = std::array<BombardmentLineOdds, kTargetRows + 1>;

struct ExactFigures {
  Command command = Command::air;
  AirCombatOdds air;       // the air combat's
  BombLinesOdds bomb{};    // the bombardment's
  bool repairCost = true;  // whether its total is shown

  double chance(TallyIndex counter) const { return air.probability(counter); }
  // The chance of any of the figure's counters: they exclude each other.
  double chance(const AirFigure& figure) const {
    double sum = 0;
    for (const TallyIndex counter : figure.counters) {
      if (counter != kNoTally) sum += chance(counter);
    }
    return sum;
  }
  // A line's mean per run of the figure in tenths; none for a figure that the
  // setup does not show, the total without the repair cost.
  std::optional<std::int64_t> meanTenths(std::size_t slot, const BombFigure& figure) const {
    if (!figure.shownWith(repairCost)) return std::nullopt;
    return (bomb[slot].*figure.odds).meanTenths;
  }
};

ExactFigures exactFigures(const Setup& setup);
// The figures of the exact odds that a played series carries.
ExactFigures exactFigures(const Setup& setup, const AirCombatOdds& odds);
ExactFigures exactFigures(const Setup& setup, const BombLinesOdds& odds);

// The figures of `changed`, a bombardment setup that differs from the
// figures' own in one row alone. The rows roll independently: that row is
// worked out again, and the whole run's odds are the other rows' and its own.
ExactFigures withRowChanged(const ExactFigures& figures, const Setup& changed, std::size_t row);

// B - A, the difference of two setups' figures: an air figure's chance, and
// a line's mean per run of a figure in tenths, none where either setup does
// not show it.
inline double chanceDifference(const ExactFigures& a, const ExactFigures& b,
                               const AirFigure& figure) {
  return b.chance(figure) - a.chance(figure);
}

inline std::optional<std::int64_t> meanDifference(const ExactFigures& a, const ExactFigures& b,
                                                  std::size_t slot, const BombFigure& figure) {
  const auto before = a.meanTenths(slot, figure);
  const auto after = b.meanTenths(slot, figure);
  if (!before || !after) return std::nullopt;
  return *after - *before;
}

}  // namespace quellstone::report
