// The strategic bombardment table: one ten-sided die, modified by
// interception, read in a column of strategic factors.
#pragma once

#include <cstdint>

namespace quellstone {

struct BombingDamage {
  std::int32_t points = 0;
  std::int32_t factories = 0;
  friend bool operator==(const BombingDamage&, const BombingDamage&) = default;
};

inline constexpr int kBombingColumns = 9;
inline constexpr int kHighestModifiedDie = 11;
// The most that one roll destroys, the best cell of the table.
inline constexpr int kMostPointsPerRoll = 5;
inline constexpr int kMostFactoriesPerRoll = 3;

// The column of a number of strategic factors: 0 for none ... 8 for 25 or more.
int bombingColumn(std::int32_t strategicFactors);

// The damage a modified die (1 .. 11) does in a column, before the factory cap.
BombingDamage bombingCell(int modifiedDie, int column);

// One roll's damage at a target, from the die drawn (0 .. 9), capped by the
// target's factories.
BombingDamage bombingDamage(int dieRoll, std::int32_t strategicFactors, std::int32_t intercepted,
                            std::int32_t factories);

}  // namespace quellstone
