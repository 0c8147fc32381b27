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

std::optional<std::int64_t> ExactFigures::meanTenths(std::size_t slot,
                                                     const BombFigure& figure) const {
  if (!figure.shownWith(setup.bomb)) return std::nullopt;
  return (bomb[slot].*figure.odds).meanTenths;
}

ExactFigures exactFigures(const Setup& setup) {
  if (setup.command == Command::air) return exactFigures(setup, exactAirCombatOdds(setup.air));
  return exactFigures(setup,
                      exactBombardmentOdds(setup.bomb.targets, setup.bomb.allowFactoryDestruction));
}

ExactFigures exactFigures(const Setup& setup, const AirCombatOdds& odds) {
  return {setup, odds, {}};
}

ExactFigures exactFigures(const Setup& setup, const BombLinesOdds& odds) {
  return {setup, {}, odds};
}

ExactFigures withRowChanged(const ExactFigures& figures, const Setup& changed, std::size_t row) {
  ExactFigures result = figures;
  result.setup = changed;
  const BombardmentSettings& settings = changed.bomb;
  const BombardmentLineOdds after =
      exactRowOdds(settings.targets[row - 1], settings.allowFactoryDestruction);
  for (const BombFigure& figure : kBombFigures) {
    exchangePart(result.bomb[kTotalSlot].*figure.odds, figures.bomb[row].*figure.odds,
                 after.*figure.odds);
  }
  result.bomb[row] = after;
  return result;
}

FiguresDifference difference(const ExactFigures& a, const ExactFigures& b) {
  FiguresDifference change;
  if (a.setup.command == Command::air) {
    for (int counter = 0; counter < kTallyCount; ++counter) {
      const auto index = static_cast<TallyIndex>(counter);
      change.chances[static_cast<std::size_t>(counter)] = b.chance(index) - a.chance(index);
    }
    return change;
  }
  for (std::size_t slot = 0; slot <= kTargetRows; ++slot) {
    for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
      const auto before = a.meanTenths(slot, kBombFigures[f]);
      const auto after = b.meanTenths(slot, kBombFigures[f]);
      if (before && after) change.meanTenths[slot][f] = *after - *before;
    }
  }
  return change;
}

}  // namespace quellstone::report
