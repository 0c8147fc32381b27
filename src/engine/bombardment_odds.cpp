/*
 * Sums each figure and its square over the ten faces of a row's die, all in integers, so that mean
 * and variance come out exact. exactRowOdds does this for one row's points, factories and total.
 * exactBombardmentOdds calls it for each row and adds the results into slot 0.
 */
#include "bombardment_odds.h"

#include <cmath>
#include <cstddef>

#include "bombardment_faces.h"

namespace quellstone {
namespace {

// Sums over the faces of the die of a figure and of its square.
struct FaceSums {
  // A figure of 1 on two faces and 0 on eight sums to 2 and 2: mean 2 tenths, variance 10 * 2 - 2
  // * 2 = 16 hundredths.
  std::int64_t values = 0;
  std::int64_t squares = 0;

  void add(std::int64_t value) {
    values += value;
    squares += value * value;
  }
  // mean = values / 10; variance = squares / 10 - mean^2 = (10 squares - values^2) / 100.
  FigureOdds odds() const { return {values, kDieSides * squares - values * values}; }
};

}  // namespace

BombardmentLineOdds exactRowOdds(const BombardmentTarget& target, bool allowFactoryDestruction) {
  const RowFaces faces = rowFaces(target, allowFactoryDestruction);
  FaceSums points, factories, total;
  for (std::size_t die = 0; die < kDieSides; ++die) {
    const BombingDamage damage = faces.damageOf(die);
    points.add(damage.points);
    factories.add(damage.factories);
    // Summed per face, since points and factories of one die depend on each other and their
    // variances would not add up.
    total.add(totalWithRepairCost(damage.points, damage.factories));
  }
  return {points.odds(), factories.odds(), total.odds()};
}

namespace {

void addIndependent(FigureOdds& sum, const FigureOdds& part) {
  sum.meanTenths += part.meanTenths;
  sum.varianceHundredths += part.varianceHundredths;
}

}  // namespace

double FigureOdds::standardDeviation() const {
  // The root of hundredths is in tenths: 16 gives 4, so 0.4.
  return std::sqrt(static_cast<double>(varianceHundredths)) / 10.0;
}

std::array<BombardmentLineOdds, kTargetRows + 1> exactBombardmentOdds(
    const std::array<BombardmentTarget, kTargetRows>& targets, bool allowFactoryDestruction) {
  std::array<BombardmentLineOdds, kTargetRows + 1> lines{};
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    lines[row] = exactRowOdds(targets[row - 1], allowFactoryDestruction);
    addIndependent(lines[0].points, lines[row].points);
    addIndependent(lines[0].factories, lines[row].factories);
    addIndependent(lines[0].total, lines[row].total);
  }
  return lines;
}

}  // namespace quellstone
