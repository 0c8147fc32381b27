// The air-to-air combat results table: one roll of two ten-sided dice read in
// a column (attacker's combat value minus the target's), and the night shift.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lcg_random.h"

namespace quellstone {

// The nine result codes, in the order the night shift walks them toward "dc".
enum class AirCombatResult : std::uint8_t { ax1, ax2, dx1, dx2, aa, da, none, ac, dc };

inline constexpr int kAirCombatResultCount = 9;
inline constexpr int kAirCombatColumnGroups = 12;
inline constexpr int kDiceTotals = 2 * kDieSides - 1;  // two ten-sided dice: 2 .. 20
inline constexpr int kLowestDiceTotal = 2;

// "ax1", "ax2", ..., "-" for none, "ac", "dc".
std::string_view resultText(AirCombatResult code);

// The group of a column: 0 for -9 and below ... 11 for +8 and above.
constexpr int columnGroup(int column) {
  // Columns -9 .. +8 in turn; everything beyond reads like the nearer end.
  // clang-format off
  //                                             -9  -8  -7  -6  -5  -4  -3  -2  -1   0  +1  +2  +3  +4  +5  +6  +7  +8
  constexpr std::array<std::int8_t, 18> kGroups{  0,  1,  1,  2,  2,  3,  3,  4,  5,  6,  7,  8,  8,  9,  9, 10, 10, 11};
  // clang-format on
  if (column <= -9) return 0;
  if (column >= 8) return kAirCombatColumnGroups - 1;
  return kGroups[static_cast<std::size_t>(column + 9)];
}

// The code in the cell of a dice total (2 .. 20) and a column.
AirCombatResult airCombatCell(int diceTotal, int column);

// The probability of a dice total (2 .. 20), out of 100.
constexpr int diceTotalChancesInHundred(int total) {
  constexpr int kLikeliestTotal = kDieSides + 1;
  return kDieSides - (total > kLikeliestTotal ? total - kLikeliestTotal : kLikeliestTotal - total);
}

// One roll: the two dice in the order drawn (1 .. 10 each) and the code read.
struct AirCombatRoll {
  int firstDie = 0;
  int secondDie = 0;
  AirCombatResult code = AirCombatResult::none;
};

// Both dice are drawn before the column is looked at, whatever the column.
template <Dice D>
AirCombatRoll rollAirCombatDice(D& dice, int column) {
  const int first = dice.DieRoll(kDieSides) + 1;
  const int second = dice.DieRoll(kDieSides) + 1;
  return {first, second, airCombatCell(first + second, column)};
}

template <Dice D>
AirCombatResult RollAirCombat(D& dice, int column) {
  return rollAirCombatDice(dice, column).code;
}

// One step toward "dc" for a shot fired by an aircraft that cannot see at night.
constexpr AirCombatResult NightShift(AirCombatResult code) {
  switch (code) {
    case AirCombatResult::ax1: return AirCombatResult::dx1;
    case AirCombatResult::ax2: return AirCombatResult::dx2;
    case AirCombatResult::dx1:
    case AirCombatResult::dx2: return AirCombatResult::aa;
    case AirCombatResult::aa: return AirCombatResult::da;
    case AirCombatResult::da: return AirCombatResult::none;
    case AirCombatResult::none: return AirCombatResult::ac;
    case AirCombatResult::ac:
    case AirCombatResult::dc: return AirCombatResult::dc;
  }
  return code;
}

}  // namespace quellstone
