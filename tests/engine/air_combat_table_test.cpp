// The air-to-air combat results table: the dice a roll draws, the shape of
// its columns, its long-run odds, and the night shift.
#include "air_combat_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "lcg_random.h"
#include "scripted_dice.h"

namespace quellstone {
namespace {

using R = AirCombatResult;

// Two dice of 0 to 9 plus 2 give at most 9 + 9 + 2 = 20; the loops over totals include this value.
constexpr int kHighestDiceTotal = 20;

// One column of each of the twelve groups, from the low end to the high end.
constexpr std::array<int, kAirCombatColumnGroups> kGroupColumns{-9, -8, -6, -4, -2, -1,
                                                                0,  1,  2,  4,  6,  8};

// Takes ax1 and dx1 together, because the region check limits the final digit whichever letters
// stand before it.
bool endsInOne(R code) { return code == R::ax1 || code == R::dx1; }
bool endsInTwo(R code) { return code == R::ax2 || code == R::dx2; }

// The place of a code in the order that runs from the ends of a column ("ax")
// toward its middle ("dc"); the codes of a pair share a place.
int placeTowardMiddle(R code) {
  // A value without a case gets -1, below every listed place, so inside a column it would show up
  // as a fall followed by a rise.
  switch (code) {
    case R::ax1:
    case R::ax2: return 0;
    case R::dx1:
    case R::dx2: return 1;
    case R::aa: return 2;
    case R::da: return 3;
    case R::none: return 4;
    case R::ac: return 5;
    case R::dc: return 6;
  }
  return -1;
}

// Runs all 100 pairs of faces against columns -10 to 10. The allDrawn check catches a roll that
// leaves one of its two scripted dice unused.
TEST(AirCombatTable, ReadsTheTotalOfBothDice) {
  for (int first = 0; first < 10; ++first) {
    for (int second = 0; second < 10; ++second) {
      for (int column = -10; column <= 10; ++column) {
        testing::ScriptedDice dice{first, second};
        EXPECT_EQ(RollAirCombat(dice, column), airCombatCell(first + second + 2, column))
            << "dice " << first << ", " << second << " column " << column;
        EXPECT_TRUE(dice.allDrawn());
      }
    }
  }
}

// Two generators with one seed run in step: one feeds the roll under test, the other supplies the
// dice it should have used. A draw too many or too few in some column would put them out of step
// and spoil the rolls that follow.
TEST(AirCombatTable, DrawsTwoDicePerRollWhateverTheColumn) {
  constexpr int kRolls = 1000;
  // INT_MIN and INT_MAX leave no room for arithmetic on a column before it is limited: negating
  // the one or adding 1 to the other overflows.
  for (const int column : {INT_MIN, -1000, -50, -11, -10, 0, 10, 11, 50, 1000, INT_MAX}) {
    LcgRandom random(20240601), reference(20240601);
    testing::PlainDice dice(random);
    for (int roll = 0; roll < kRolls; ++roll) {
      // The two calls may be evaluated in either order, which does not matter because only their
      // sum is used.
      const int total = reference.DieRoll(10) + reference.DieRoll(10) + 2;
      ASSERT_EQ(RollAirCombat(dice, column), airCombatCell(total, column))
          << "roll " << roll << " column " << column;
    }
    EXPECT_EQ(dice.drawn(), 2u * kRolls) << "column " << column;
    // Equal seeds at the end show that the generator itself advanced exactly as far as the
    // reference, beyond what the wrapper counted.
    EXPECT_EQ(random.seed(), reference.seed()) << "column " << column;
  }
}

// Both ends are inclusive, so a band for a single column repeats its number, as {1, 1, "ac"} does.
struct Band {
  int fromColumn;
  int toColumn;
  std::string_view code;
};

struct WorkedRow {
  int firstDie;  // as DieRoll gives it, 0 .. 9
  int secondDie;
  std::vector<Band> bands;
};

// The dice 4 and 5 make total 11, the middle of the range; 0 and 0 make 2 and 9 and 9 make 20, its
// two ends.
const WorkedRow kWorkedRows[] = {
    {4, 5, {{INT_MIN, 0, "dc"}, {1, 1, "ac"}, {2, 5, "dc"}, {6, INT_MAX, "ac"}}},
    {0, 0, {{INT_MIN, -9, "dx1"}, {-8, INT_MAX, "ax1"}}},
    {9, 9, {{INT_MIN, -5, "dx2"}, {-4, INT_MAX, "ax2"}}},
};

// The first matching band wins. The fallback text is not the text of a result code, so a gap
// between bands fails the comparison instead of passing unnoticed.
std::string_view codeInBands(const std::vector<Band>& bands, int column) {
  for (const Band& band : bands) {
    if (column >= band.fromColumn && column <= band.toColumn) return band.code;
  }
  return "no band";
}

TEST(AirCombatTable, WorkedRowsReadAsStated) {
  std::vector<int> columns{INT_MIN, -50, 50, INT_MAX};
  for (int column = -12; column <= 12; ++column) columns.push_back(column);
  for (const WorkedRow& row : kWorkedRows) {
    for (const int column : columns) {
      testing::ScriptedDice dice{row.firstDie, row.secondDie};
      EXPECT_EQ(resultText(RollAirCombat(dice, column)), codeInBands(row.bands, column))
          << "dice " << row.firstDie << ", " << row.secondDie << " column " << column;
    }
  }
}

// Columns that share a group, including those far beyond the printed ends.
const std::vector<std::vector<int>> kSameGroup = {
    {INT_MIN, -50, -10, -9}, {-8, -7}, {-6, -5}, {-4, -3}, {2, 3}, {4, 5}, {6, 7},
    {8, 9, 10, 50, INT_MAX},
};

// Comparing with the front column is enough, since columns equal to the same one are equal to each
// other. Columns -2, -1, 0 and 1 are not listed because each forms a group alone.
TEST(AirCombatTable, ColumnsOfOneGroupReadAlike) {
  for (const std::vector<int>& group : kSameGroup) {
    for (int total = kLowestDiceTotal; total <= kHighestDiceTotal; ++total) {
      for (const int column : group) {
        EXPECT_EQ(airCombatCell(total, column), airCombatCell(total, group.front()))
            << "total " << total << " column " << column << " against " << group.front();
      }
    }
  }
}

// Complements the test of equal columns, which would still pass if two groups had been merged. One
// differing total is enough for a pair of neighbours.
TEST(AirCombatTable, NeighbouringGroupsDifferSomewhere) {
  for (std::size_t group = 1; group < kGroupColumns.size(); ++group) {
    bool differ = false;
    for (int total = kLowestDiceTotal; total <= kHighestDiceTotal; ++total) {
      differ = differ || airCombatCell(total, kGroupColumns[group - 1]) !=
                             airCombatCell(total, kGroupColumns[group]);
    }
    EXPECT_TRUE(differ) << "columns " << kGroupColumns[group - 1] << " and "
                        << kGroupColumns[group];
  }
}

TEST(AirCombatTable, ColumnsRiseToOneMiddleCodeAndFallAway) {
  for (const int column : kGroupColumns) {
    // Columns 6 and 8 are the ones here whose middle is "ac"; the rest peak at "dc".
    const R middle = column <= 5 ? R::dc : R::ac;
    bool falling = false;
    int previous = placeTowardMiddle(airCombatCell(kLowestDiceTotal, column));
    int highest = previous;
    for (int total = kLowestDiceTotal + 1; total <= kHighestDiceTotal; ++total) {
      const int place = placeTowardMiddle(airCombatCell(total, column));
      // Once a fall has been seen, no later total may climb. Equal places in a row are allowed: 0,
      // 2, 2, 1 passes, while 0, 2, 1, 2 fails at the last step. The check must precede the
      // updates of falling and previous, which it reads as they stood one total earlier.
      EXPECT_FALSE(falling && place > previous)
          << "column " << column << " rises again at " << total;
      falling = falling || place < previous;
      highest = std::max(highest, place);
      previous = place;
    }
    EXPECT_EQ(highest, placeTowardMiddle(middle)) << "column " << column;
  }
}

// Totals 9 to 13 may hold neither a code ending in one nor a code ending in two.
TEST(AirCombatTable, CodesStayInTheirRegions) {
  for (int column = -10; column <= 10; ++column) {
    for (int total = kLowestDiceTotal; total <= kHighestDiceTotal; ++total) {
      const R code = airCombatCell(total, column);
      const auto where = ::testing::Message()
                         << resultText(code) << " at total " << total << " column " << column;
      EXPECT_FALSE(endsInOne(code) && total > 8) << where;
      EXPECT_FALSE(endsInTwo(code) && total < 14) << where;
      EXPECT_FALSE(code == R::dc && column >= 6) << where;
      EXPECT_FALSE((code == R::ax1 || code == R::ax2) && column <= -9) << where;
    }
  }
}

struct ColumnOdds {
  int column;
  std::vector<std::pair<R, int>> chancesInHundred;  // codes not listed never come up
};

// The chances in each column add up to 100, one for each equally likely pair of dice.
const ColumnOdds kStatedOdds[] = {
    {-9,
     {{R::dc, 51}, {R::ac, 29}, {R::none, 8}, {R::da, 6}, {R::aa, 4}, {R::dx1, 1}, {R::dx2, 1}}},
    {0,
     {{R::da, 20},
      {R::dc, 19},
      {R::ac, 17},
      {R::aa, 11},
      {R::dx2, 9},
      {R::none, 8},
      {R::ax1, 6},
      {R::ax2, 6},
      {R::dx1, 4}}},
    {8,
     {{R::aa, 16},
      {R::ax1, 15},
      {R::ax2, 15},
      {R::dx1, 13},
      {R::dx2, 13},
      {R::ac, 10},
      {R::da, 9},
      {R::none, 9}}},
};

// Codes that are not listed keep the zero from the initialiser, which both odds tests rely on. The
// code's numeric value is the index.
std::array<int, kAirCombatResultCount> statedChances(const ColumnOdds& odds) {
  std::array<int, kAirCombatResultCount> chances{};
  for (const auto& [code, chance] : odds.chancesInHundred)
    chances[static_cast<std::size_t>(code)] = chance;
  return chances;
}

// Adds up the chances of the totals at which a code stands. Of the 100 pairs, 10 make total 11 but
// only one makes total 2, so counting cells would give wrong odds.
TEST(AirCombatTable, ExactOddsOfAColumnAreTheStatedOnes) {
  for (const ColumnOdds& odds : kStatedOdds) {
    std::array<int, kAirCombatResultCount> chances{};
    for (int total = kLowestDiceTotal; total <= kHighestDiceTotal; ++total) {
      chances[static_cast<std::size_t>(airCombatCell(total, odds.column))] +=
          diceTotalChancesInHundred(total);
    }
    EXPECT_EQ(chances, statedChances(odds)) << "column " << odds.column;
  }
}

// Upper 0.1 % points of the chi-square distribution by degrees of freedom.
constexpr std::array<double, 9> kChiSquareCritical001{0.0,    10.828, 13.816, 16.266, 18.467,
                                                      20.515, 22.458, 24.322, 26.124};

TEST(AirCombatTable, LongRunFrequenciesFollowTheStatedOdds) {
  constexpr int kRolls = 1'000'000;
  for (const ColumnOdds& odds : kStatedOdds) {
    // Adding 100 keeps the number positive before the cast (-9 becomes 91) and gives each column
    // its own fixed sequence, so the test repeats exactly.
    LcgRandom random(19'630'512u + static_cast<std::uint32_t>(odds.column + 100));
    std::array<int, kAirCombatResultCount> counts{};
    for (int roll = 0; roll < kRolls; ++roll)
      ++counts[static_cast<std::size_t>(RollAirCombat(random, odds.column))];

    const std::array<int, kAirCombatResultCount> chances = statedChances(odds);
    double chiSquare = 0.0;
    int codesThatOccur = 0;
    for (std::size_t code = 0; code < chances.size(); ++code) {
      // A code with no chance must never turn up at all; it also has to be left out of the sum,
      // where its expected count of 0 would be a divisor.
      if (chances[code] == 0) {
        EXPECT_EQ(counts[code], 0)
            << resultText(static_cast<R>(code)) << " in column " << odds.column;
        continue;
      }
      const double expected = kRolls * chances[code] / 100.0;
      chiSquare += (counts[code] - expected) * (counts[code] - expected) / expected;
      ++codesThatOccur;
    }
    // The counts must add up to kRolls, so one degree of freedom is lost. Column -9 has 7 codes
    // that occur, hence 6 degrees and the limit 22.458.
    EXPECT_LT(chiSquare, kChiSquareCritical001[static_cast<std::size_t>(codesThatOccur - 1)])
        << "column " << odds.column;
  }
}

struct ShiftCase {
  R code;
  std::string_view text;
  std::string_view shifted;
  std::string_view shiftedTwice;
};

const ShiftCase kShifts[] = {
    {R::ax1, "ax1", "dx1", "aa"}, {R::ax2, "ax2", "dx2", "aa"}, {R::dx1, "dx1", "aa", "da"},
    {R::dx2, "dx2", "aa", "da"},  {R::aa, "aa", "da", "-"},     {R::da, "da", "-", "ac"},
    {R::none, "-", "ac", "dc"},   {R::ac, "ac", "dc", "dc"},    {R::dc, "dc", "dc", "dc"},
};

TEST(NightShift, MovesACodeOneStepTowardDc) {
  for (const ShiftCase& shift : kShifts) {
    // Pins the text of the unshifted code first, so that a wrong text is not mistaken for a wrong
    // shift.
    EXPECT_EQ(resultText(shift.code), shift.text);
    EXPECT_EQ(resultText(NightShift(shift.code)), shift.shifted) << shift.text;
    EXPECT_EQ(resultText(NightShift(NightShift(shift.code))), shift.shiftedTwice) << shift.text;
  }
}

// The longest way to "dc" is six steps, from "ax1" or "ax2"; starting at "dc", twenty further
// shifts must change nothing.
TEST(NightShift, LeavesDcWhereItIs) {
  R code = R::dc;
  for (int step = 0; step < 20; ++step) code = NightShift(code);
  EXPECT_EQ(code, R::dc);
}

}  // namespace
}  // namespace quellstone
