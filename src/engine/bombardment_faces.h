// What each face of a row's die destroys: the one place where a row's factors,
// interception and factories become its ten outcomes, for everything that reads
// a row by its faces (the series' fast path, the exact odds, the distribution
// and the search for a run).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "bombardment.h"
#include "bombing_table.h"

namespace quellstone {

// Faces DieRoll 0 .. 9. Sixteen bytes per table, so that a byte shuffle looks
// up a vector of dice at once; faces 10 .. 15 never come up and destroy nothing.
struct RowFaces {
  std::array<std::uint8_t, 16> points{};
  std::array<std::uint8_t, 16> factories{};  // none where factory destruction is not allowed

  BombingDamage damageOf(std::size_t die) const { return {points[die], factories[die]}; }
};

// Factories count only while their destruction is allowed, as in a series.
RowFaces rowFaces(const BombardmentTarget& target, bool allowFactoryDestruction);

}  // namespace quellstone
