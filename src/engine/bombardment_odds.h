// The exact mean and spread per run of every bombardment figure, worked out
// from the ten equally likely faces of the die instead of sampled.
#pragma once

#include <array>
#include <cstdint>

#include "bombardment.h"

namespace quellstone {

// One figure per run. Every face destroys whole points and factories, so over
// ten equally likely faces the mean is a whole number of tenths and the
// variance a whole number of hundredths: both are held exactly.
struct FigureOdds {
  std::int64_t meanTenths = 0;
  std::int64_t varianceHundredths = 0;

  double mean() const { return static_cast<double>(meanTenths) / 10.0; }
  double standardDeviation() const;
  friend bool operator==(const FigureOdds&, const FigureOdds&) = default;
};

struct BombardmentLineOdds {
  FigureOdds points;
  FigureOdds factories;
  FigureOdds total;  // points plus the repair cost of the factories
};

// One row's, from the ten faces of its die.
BombardmentLineOdds exactRowOdds(const BombardmentTarget& target, bool allowFactoryDestruction);

// Rows 1 .. 10 in slots 1 .. 10 and the totals in slot 0. Each row rolls its
// own die, so the rows are independent and the totals' variances add up too.
// Without factory destruction no factory counts, as in a series.
std::array<BombardmentLineOdds, kTargetRows + 1> exactBombardmentOdds(
    const std::array<BombardmentTarget, kTargetRows>& targets, bool allowFactoryDestruction);

}  // namespace quellstone
