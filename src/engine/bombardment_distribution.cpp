/*
 * Counts in whole numbers how many of a run's 10^10 dice outcomes destroy each amount, and reads
 * chances, means and percentiles off those counts. Each calculation starts from a row's ten faces,
 * merged into distinct damages, and folds one row after another into a table: of a single figure,
 * of points and factories together, or of mere reachability. The joint table can then be collapsed
 * to one figure. The queries divide by 10^10, so they rely on the counts adding up to exactly
 * that.
 */
#include "bombardment_distribution.h"

#include <algorithm>
#include <cstddef>

#include "bombardment_faces.h"

namespace quellstone {
namespace {

// The outcomes of the other rows' dice that each face of one row's die stands for.
constexpr std::uint64_t kOtherRowsOutcomes = kRunDiceOutcomes / kDieSides;

constexpr std::size_t at(int index) { return static_cast<std::size_t>(index); }

// Both numbers are at most 10^10, below 2^53, so they convert to double exactly and only the
// division rounds.
double share(std::uint64_t count) {
  return static_cast<double>(count) / static_cast<double>(kRunDiceOutcomes);
}

// What a row's faces destroy, each different damage once with its number of faces.
struct RowOutcomes {
  std::array<BombingDamage, kDieSides> damage{};
  std::array<std::uint64_t, kDieSides> faces{};
  int size = 0;
  int mostPoints = 0;
  int mostFactories = 0;

  // Merging equal faces shortens the inner loops of the convolutions. The two maxima are kept
  // apart and may come from different faces. After ten calls the face counts add up to ten.
  void add(BombingDamage d) {
    if (d.points > mostPoints) mostPoints = d.points;
    if (d.factories > mostFactories) mostFactories = d.factories;
    for (int i = 0; i < size; ++i) {
      if (damage[at(i)] == d) {
        ++faces[at(i)];
        return;
      }
    }
    damage[at(size)] = d;
    faces[at(size)] = 1;
    ++size;
  }
};

RowOutcomes outcomesOf(const BombardmentTarget& target, bool allowFactoryDestruction) {
  const RowFaces faces = rowFaces(target, allowFactoryDestruction);
  RowOutcomes outcomes;
  for (std::size_t die = 0; die < kDieSides; ++die) outcomes.add(faces.damageOf(die));
  return outcomes;
}

}  // namespace

// Convolution in place, as a row is added to the joint distribution, along one figure.
FigureDistribution FigureDistribution::ofRun(
    const std::array<BombardmentTarget, kTargetRows>& targets, bool allowFactoryDestruction,
    RunFigure figure) {
  FigureDistribution run;
  // One way to destroy nothing before any row. If the first row has seven faces of 0 and three of
  // 2, the counts become 7, 0, 3; each row multiplies their sum by ten, up to 10^10 after the
  // last.
  run.m_counts[0] = 1;
  for (const BombardmentTarget& target : targets) {
    const RowOutcomes row = outcomesOf(target, allowFactoryDestruction);
    std::array<int, kDieSides> values{};
    int most = 0;
    for (int i = 0; i < row.size; ++i) {
      values[at(i)] = figureOfDamage(figure, row.damage[at(i)]);
      most = std::max(most, values[at(i)]);
    }
    run.m_highest += most;
    // Downwards, because cell k reads only itself and lower cells, which must still hold the
    // counts before this row. Upwards, a row would be added onto its own results.
    for (int k = run.m_highest; k >= 0; --k) {
      std::uint64_t ways = 0;
      for (int i = 0; i < row.size; ++i) {
        if (values[at(i)] <= k) ways += run.m_counts[at(k - values[at(i)])] * row.faces[at(i)];
      }
      run.m_counts[at(k)] = ways;
    }
  }
  return run;
}

std::uint64_t FigureDistribution::count(int k) const {
  return k < 0 || k > m_highest ? 0 : m_counts[at(k)];
}

double FigureDistribution::probability(int k) const { return share(count(k)); }

// Subtracting the outcomes below k keeps the ends exact: k of 0 or less gives 1, and k above the
// highest gives 0.
double FigureDistribution::atLeast(int k) const {
  std::uint64_t below = 0;
  for (int j = 0; j < k && j <= m_highest; ++j) below += m_counts[at(j)];
  return share(kRunDiceOutcomes - below);
}

// Every row's mean is a whole number of tenths and its mean square one of
// tenths too (ten faces), so the run's mean is whole tenths and its mean square
// whole hundredths: both divisions below are exact.
FigureOdds FigureDistribution::odds() const {
  std::uint64_t sum = 0;
  std::uint64_t squares = 0;
  for (int k = 0; k <= m_highest; ++k) {
    const auto value = static_cast<std::uint64_t>(k);
    sum += value * m_counts[at(k)];
    squares += value * value * m_counts[at(k)];
  }
  const auto meanTenths = static_cast<std::int64_t>(sum / (kRunDiceOutcomes / 10));
  const auto meanSquareHundredths = static_cast<std::int64_t>(squares / (kRunDiceOutcomes / 100));
  // The second value is the variance in hundredths. With three faces in ten worth 2 and the rest
  // 0, the mean is 6 tenths and the mean square 120 hundredths, so it is 120 - 36 = 84.
  return {meanTenths, meanSquareHundredths - meanTenths * meanTenths};
}

int FigureDistribution::percentile(Quantile q) const {
  std::uint64_t atMost = 0;
  for (int k = 0; k < m_highest; ++k) {
    atMost += m_counts[at(k)];
    // Cross-multiplied to avoid rounding. With 7 x 10^9 outcomes at 0 and 3 x 10^9 at 2, the
    // median is 0, as 14 x 10^9 reaches 10^10; the 90th percentile is 2, as 7 x 10^10 falls short
    // of 9 x 10^10.
    if (atMost * q.denominator >= q.numerator * kRunDiceOutcomes) return k;
  }
  // Needs no test: all outcomes are at most the highest.
  return m_highest;
}

RunDistribution::RunDistribution(std::uint64_t ways) { m_counts[0][0] = ways; }

RunDistribution RunDistribution::ofRun(const std::array<BombardmentTarget, kTargetRows>& targets,
                                       bool allowFactoryDestruction) {
  RunDistribution run(1);
  for (const BombardmentTarget& target : targets) run.addRow(target, allowFactoryDestruction);
  return run;
}

RunDistribution RunDistribution::ofRow(const BombardmentTarget& target,
                                       bool allowFactoryDestruction) {
  // Starting from 10^9 ways, three faces of the same damage count 3 x 10^9, which share() reads as
  // 0.3.
  RunDistribution row(kOtherRowsOutcomes);
  row.addRow(target, allowFactoryDestruction);
  return row;
}

// Convolution in place: from the largest sums down, each cell reads only cells
// of smaller or equal sums, which still hold the counts before this row.
void RunDistribution::addRow(const BombardmentTarget& target, bool allowFactoryDestruction) {
  const RowOutcomes row = outcomesOf(target, allowFactoryDestruction);
  // The bounds grow before the loops so that the cells this row newly reaches are filled too. They
  // are separate maxima: the corner cell may be a pair that no outcome reaches, with count 0.
  m_mostPoints += row.mostPoints;
  m_mostFactories += row.mostFactories;
  for (int points = m_mostPoints; points >= 0; --points) {
    for (int factories = m_mostFactories; factories >= 0; --factories) {
      std::uint64_t ways = 0;
      for (int i = 0; i < row.size; ++i) {
        const BombingDamage& d = row.damage[at(i)];
        if (d.points <= points && d.factories <= factories) {
          ways += m_counts[at(points - d.points)][at(factories - d.factories)] * row.faces[at(i)];
        }
      }
      m_counts[at(points)][at(factories)] = ways;
    }
  }
}

// As addRow adds a row to the counts, a bit per factories for each number of points.
bool RunDistribution::canDestroy(const std::array<BombardmentTarget, kTargetRows>& targets,
                                 bool allowFactoryDestruction, int points, int factories) {
  static_assert(kMostRunFactories < 32, "the factories of a run fit a 32-bit mask");
  // Checked before the lookup, as the arguments serve as an index and a shift below.
  if (points < 0 || points > kMostRunPoints || factories < 0 || factories > kMostRunFactories) {
    return false;
  }
  // Bit f of reached[p] says that p points with f factories can occur; at first only nothing at
  // all can.
  std::array<std::uint32_t, kMostRunPoints + 1> reached{1};
  int mostPoints = 0;
  for (const BombardmentTarget& target : targets) {
    const RowOutcomes row = outcomesOf(target, allowFactoryDestruction);
    mostPoints += row.mostPoints;
    for (int p = mostPoints; p >= 0; --p) {
      std::uint32_t factoriesReached = 0;
      for (int i = 0; i < row.size; ++i) {
        const BombingDamage& d = row.damage[at(i)];
        // The shift adds the face's factories to every count in the mask: a face of 2 points and 1
        // factory turns bit 0 of reached[3] into bit 1 of reached[5].
        if (d.points <= p) factoriesReached |= reached[at(p - d.points)] << d.factories;
      }
      reached[at(p)] = factoriesReached;
    }
  }
  return (reached[at(points)] >> factories & 1U) != 0;
}

std::uint64_t RunDistribution::count(int points, int factories) const {
  if (points < 0 || points > m_mostPoints || factories < 0 || factories > m_mostFactories) return 0;
  return m_counts[at(points)][at(factories)];
}

// Adds up the pairs that valueOf maps to the same k: for the total, 4 points alone and 1 factory
// alone both land on 4.
template <class Figure>
FigureDistribution RunDistribution::figure(Figure valueOf) const {
  FigureDistribution figure;
  for (int points = 0; points <= m_mostPoints; ++points) {
    for (int factories = 0; factories <= m_mostFactories; ++factories) {
      const std::uint64_t ways = m_counts[at(points)][at(factories)];
      // Pairs that never occur must not raise m_highest, which is to be a value some outcome
      // reaches.
      if (ways == 0) continue;
      const int k = valueOf(points, factories);
      figure.m_counts[at(k)] += ways;
      if (k > figure.m_highest) figure.m_highest = k;
    }
  }
  return figure;
}

FigureDistribution RunDistribution::points() const {
  return figure([](int points, int) { return points; });
}

FigureDistribution RunDistribution::factories() const {
  return figure([](int, int factories) { return factories; });
}

FigureDistribution RunDistribution::total() const {
  return figure([](int points, int factories) { return totalWithRepairCost(points, factories); });
}

}  // namespace quellstone
