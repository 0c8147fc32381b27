// The exact distribution of what one bombardment run destroys: of the 10^10
// equally likely outcomes of the ten rows' dice, how many destroy each number
// of points and factories. Each row rolls its own die, so the run's
// distribution is the convolution of the rows' own, over their ten faces.
#pragma once

#include <array>
#include <cstdint>

#include "bombardment.h"
#include "bombardment_odds.h"
#include "bombing_table.h"

namespace quellstone {

// Every outcome of the ten dice of a run, each as likely as the others.
inline constexpr std::uint64_t kRunDiceOutcomes = 10'000'000'000;

inline constexpr int kMostRunPoints = kTargetRows * kMostPointsPerRoll;
inline constexpr int kMostRunFactories = kTargetRows * kMostFactoriesPerRoll;
inline constexpr int kMostRunTotal = totalWithRepairCost(kMostRunPoints, kMostRunFactories);

// A percentile as a fraction, so that it is compared with whole counts exactly.
struct Quantile {
  std::uint64_t numerator;
  std::uint64_t denominator;
};

inline constexpr Quantile kTenthPercentile{1, 10};
inline constexpr Quantile kMedian{1, 2};
inline constexpr Quantile kNinetiethPercentile{9, 10};

// One figure of a run (its points, its factories or its total), k from 0 to
// highest(), as counts of the run's dice outcomes.
class FigureDistribution {
 public:
  // One figure of a run over all ten rows, straight from the rows' faces: the
  // same counts as the joint distribution's, for a fraction of its work.
  static FigureDistribution ofRun(const std::array<BombardmentTarget, kTargetRows>& targets,
                                  bool allowFactoryDestruction, RunFigure figure);

  std::uint64_t count(int k) const;
  // The largest k that some outcome reaches.
  int highest() const { return m_highest; }

  double probability(int k) const;  // P(= k)
  double atLeast(int k) const;      // P(>= k)

  // The same mean and spread as exactBombardmentOdds gives, from the counts.
  FigureOdds odds() const;
  double mean() const { return odds().mean(); }
  double standardDeviation() const { return odds().standardDeviation(); }

  // The smallest k with P(<= k) >= q.
  int percentile(Quantile q) const;

 private:
  friend class RunDistribution;

  std::array<std::uint64_t, kMostRunTotal + 1> m_counts{};
  int m_highest = 0;
};

// The joint distribution of a run's points and factories destroyed, summed
// over the rows. Factories count only while their destruction is allowed, as
// in a series. Small and fixed in size: working it out allocates nothing.
class RunDistribution {
 public:
  // Over all ten rows.
  static RunDistribution ofRun(const std::array<BombardmentTarget, kTargetRows>& targets,
                               bool allowFactoryDestruction);
  // What one row destroys in a run; each face of its die stands for the 10^9
  // outcomes of the other rows' dice, so the counts are over 10^10 as well.
  static RunDistribution ofRow(const BombardmentTarget& target, bool allowFactoryDestruction);

  std::uint64_t count(int points, int factories) const;
  // Whether count(points, factories) > 0 for ofRun(targets, ...), found with a
  // bit per pair, for a fraction of the counting's work.
  static bool canDestroy(const std::array<BombardmentTarget, kTargetRows>& targets,
                         bool allowFactoryDestruction, int points, int factories);

  FigureDistribution points() const;
  FigureDistribution factories() const;
  // Points plus the repair cost of the factories.
  FigureDistribution total() const;

 private:
  // All the dice of no row yet: one way to destroy nothing, times `ways`.
  explicit RunDistribution(std::uint64_t ways);

  void addRow(const BombardmentTarget& target, bool allowFactoryDestruction);
  template <class Figure>
  FigureDistribution figure(Figure valueOf) const;

  std::array<std::array<std::uint64_t, kMostRunFactories + 1>, kMostRunPoints + 1> m_counts{};
  int m_mostPoints = 0;
  int m_mostFactories = 0;
};

}  // namespace quellstone
