/*
 * Looks one bombing roll up in a fixed table. The strategic factors choose the column, the die and
 * the interception choose the row, and the target's factories cap what the cell destroys.
 * bombingRoll keeps every one of these steps, while bombingDamage hands on the capped result
 * alone. The table is indexed directly, so callers must keep dice and columns in range.
 */
#include "bombing_table.h"

#include <algorithm>
#include <array>

namespace quellstone {
namespace {

// clang-format off
// Points destroyed / factories destroyed, by modified die (rows 1 .. 11) and
// column of strategic factors: 0, 1, 2-3, 4-6, 7-9, 10-13, 14-18, 19-24, 25+.
constexpr std::array<std::array<BombingDamage, kBombingColumns>, kHighestModifiedDie> kTable{{
    /*  1 */ {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}}},
    /*  2 */ {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}}},
    /*  3 */ {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 0}}},
    /*  4 */ {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}}},
    /*  5 */ {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 0}}},
    /*  6 */ {{{0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 0}, {3, 0}}},
    /*  7 */ {{{0, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 0}, {3, 0}, {3, 1}}},
    /*  8 */ {{{0, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 0}, {3, 1}, {4, 1}}},
    /*  9 */ {{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 0}, {3, 1}, {4, 1}, {4, 2}}},
    /* 10 */ {{{0, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 0}, {3, 1}, {4, 1}, {4, 2}, {5, 2}}},
    /* 11 */ {{{0, 0}, {2, 0}, {2, 0}, {3, 0}, {3, 1}, {4, 1}, {4, 2}, {5, 2}, {5, 3}}},
}};
// clang-format on

// The lowest number of strategic factors of each column from column 1 on.
constexpr std::array<std::int32_t, kBombingColumns - 1> kColumnStarts{1, 2, 4, 7, 10, 14, 19, 25};

}  // namespace

// The index of the first start above the number equals the count of starts at or below it: 12
// factors pass 1, 2, 4, 7 and 10, so column 5. Zero passes none and gets column 0.
int bombingColumn(std::int32_t strategicFactors) {
  return static_cast<int>(
      std::upper_bound(kColumnStarts.begin(), kColumnStarts.end(), strategicFactors) -
      kColumnStarts.begin());
}

// Column 0 has no entry in kColumnStarts, so the others sit one place lower: column 5 reads index
// 4, which is 10.
std::int32_t bombingColumnStart(int column) {
  return column == 0 ? 0 : kColumnStarts[static_cast<std::size_t>(column - 1)];
}

BombingDamage bombingCell(int modifiedDie, int column) {
  return kTable[static_cast<std::size_t>(modifiedDie - 1)][static_cast<std::size_t>(column)];
}

BombingRoll bombingRoll(int dieRoll, std::int32_t strategicFactors, std::int32_t intercepted,
                        std::int32_t factories) {
  BombingRoll roll;
  // The draw 0 .. 9 becomes 1 .. 10, so the modified die stays within rows 1 .. 11.
  roll.die = dieRoll + 1;
  // Bombers that were not intercepted aim better: +1 on the die.
  roll.modifiedDie = roll.die + (intercepted == 0 ? 1 : 0);
  roll.column = bombingColumn(strategicFactors);
  roll.cell = bombingCell(roll.modifiedDie, roll.column);
  // Points and factories are capped separately by the same number: a cell of 5 and 2 against 3
  // factories gives 3 and 2, against 1 factory 1 and 1.
  roll.damage = {std::min(roll.cell.points, factories), std::min(roll.cell.factories, factories)};
  return roll;
}

BombingDamage bombingDamage(int dieRoll, std::int32_t strategicFactors, std::int32_t intercepted,
                            std::int32_t factories) {
  return bombingRoll(dieRoll, strategicFactors, intercepted, factories).damage;
}

}  // namespace quellstone
