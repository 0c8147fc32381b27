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
// The fewest strategic factors that a column (0 .. 8) takes.
std::int32_t bombingColumnStart(int column);

// The damage a modified die (1 .. 11) does in a column, before the factory cap.
BombingDamage bombingCell(int modifiedDie, int column);

// One roll at a target, step by step: the die (1 .. 10), the die as the
// interception modifies it, the column of the strategic factors, the cell read
// there and the damage that the target's factories cap it to.
struct BombingRoll {
  int die = 0;
  int modifiedDie = 0;
  int column = 0;
  BombingDamage cell;
  BombingDamage damage;
};

// From the die drawn (0 .. 9).
BombingRoll bombingRoll(int dieRoll, std::int32_t strategicFactors, std::int32_t intercepted,
                        std::int32_t factories);

// One roll's damage at a target, from the die drawn (0 .. 9), capped by the
// target's factories.
BombingDamage bombingDamage(int dieRoll, std::int32_t strategicFactors, std::int32_t intercepted,
                            std::int32_t factories);

}  // namespace quellstone
