// One run of a bombardment series played again from its first die, every
// row's roll recorded as the rules play it; and where in a series that run
// begins: by its number, or as the first run whose points, factories or total
// reached a bound.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "bombardment.h"
#include "bombing_table.h"
#include "lcg_random.h"

namespace quellstone {

struct BombardmentRunTrace {
  std::uint32_t seed = 0;                       // the generator's when the run began
  std::array<BombingRoll, kTargetRows> rows{};  // rows 1 .. 10 in turn
  std::int32_t points = 0;
  std::int32_t factories = 0;  // counted only while their destruction is allowed
};

// The run that the dice play next, one die per row, by the rules' own roll.
template <Dice D>
BombardmentRunTrace traceBombardmentRunOn(const BombardmentSettings& settings, D& dice) {
  BombardmentRunTrace trace;
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    const BombardmentTarget& target = settings.targets[row];
    trace.rows[row] =
        bombingRoll(dice.DieRoll(kDieSides), target.SF, target.Intercepted, target.Fac);
    trace.points += trace.rows[row].damage.points;
    if (settings.allowFactoryDestruction) trace.factories += trace.rows[row].damage.factories;
  }
  return trace;
}

// The run that begins with the generator at `seed`.
BombardmentRunTrace traceBombardmentRun(const BombardmentSettings& settings, std::uint32_t seed);

// The seed that run `number` (from 1) of a series from `seriesSeed` begins
// with: every run draws one die per row.
std::uint32_t bombardmentRunSeed(std::uint32_t seriesSeed, std::int32_t number);

// The number of the first of the series' runs whose figure reached at least
// `bound`, if any did; factories count only while their destruction is allowed.
std::optional<std::int32_t> firstBombardmentRunReaching(const BombardmentSettings& settings,
                                                        std::uint32_t seriesSeed, RunFigure figure,
                                                        std::int32_t bound);

}  // namespace quellstone
