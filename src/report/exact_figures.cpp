/*
 * Gathers a setup's exact odds, for air combat or bombardment, into one ExactFigures. When a
 * single bombardment row changes, the totals are adjusted by that row's difference, which spares
 * working out the other rows again.
 */
#include "exact_figures.h"

namespace quellstone::report {
namespace {

// The sum's share of one part exchanged for another's: means and variances of
// independent parts add up, in whole tenths and hundredths.
void exchangePart(FigureOdds& sum, const FigureOdds& before, const FigureOdds& after) {
  sum.meanTenths += after.meanTenths - before.meanTenths;
  sum.varianceHundredths += after.varianceHundredths - before.varianceHundredths;
}

}  // namespace

// The command picks which half of the result is filled; the other stays empty.
ExactFigures exactFigures(const Setup& setup) {
  if (setup.command == Command::air) return exactFigures(setup, exactAirCombatOdds(setup.air));
  return exactFigures(setup,
                      exactBombardmentOdds(setup.bomb.targets, setup.bomb.allowFactoryDestruction));
}

ExactFigures exactFigures(const Setup& setup, const AirCombatOdds& odds) {
  return {setup.command, odds, {}, true};
}

ExactFigures exactFigures(const Setup& setup, const BombLinesOdds& odds) {
  return {setup.command, {}, odds, setup.bomb.includeRepairCost};
}

// Right only if figures belong to a setup that differs from the changed one in this row alone.
// Rows count from 1, as slot 0 holds the totals.
ExactFigures withRowChanged(const ExactFigures& figures, const Setup& changed, std::size_t row) {
  ExactFigures result = figures;
  const BombardmentSettings& settings = changed.bomb;
  const BombardmentLineOdds after =
      exactRowOdds(settings.targets[row - 1], settings.allowFactoryDestruction);
  // The old row is read before it is overwritten below: a total of 149 tenths whose row goes from
  // 20 to 26 becomes 155.
  for (const BombFigure& figure : kBombFigures) {
    exchangePart(result.bomb[kTotalSlot].*figure.odds, figures.bomb[row].*figure.odds,
                 after.*figure.odds);
  }
  result.bomb[row] = after;
  return result;
}

}  // namespace quellstone::report
