/*
 * Holds the air combat results as a constant grid and looks them up: the dice total picks the row,
 * the group of the combat column the cell. Lookups roll no dice and keep no state, so the chart
 * can ask for every total in advance.
 */
#include "air_combat_table.h"

namespace quellstone {
namespace {

constexpr auto ax1 = AirCombatResult::ax1;
constexpr auto ax2 = AirCombatResult::ax2;
constexpr auto dx1 = AirCombatResult::dx1;
constexpr auto dx2 = AirCombatResult::dx2;
constexpr auto aa = AirCombatResult::aa;
constexpr auto da = AirCombatResult::da;
// Two letters like its neighbours, to keep the rows aligned; resultText gives it as "-".
constexpr auto no = AirCombatResult::none;
constexpr auto ac = AirCombatResult::ac;
constexpr auto dc = AirCombatResult::dc;

// clang-format off
// Rows: dice totals 2 .. 20. Columns: <=-9, -8/-7, -6/-5, -4/-3, -2, -1, 0, +1, +2/+3, +4/+5, +6/+7, >=+8.
constexpr std::array<std::array<AirCombatResult, kAirCombatColumnGroups>, kDiceTotals> kTable{{
    /*  2 */ {dx1, ax1, ax1, ax1, ax1, ax1, ax1, ax1, ax1, ax1, ax1, ax1},
    /*  3 */ {aa,  dx1, dx1, ax1, ax1, ax1, ax1, ax1, ax1, ax1, ax1, ax1},
    /*  4 */ {da,  aa,  aa,  dx1, dx1, dx1, ax1, ax1, ax1, ax1, ax1, ax1},
    /*  5 */ {no,  da,  da,  aa,  aa,  dx1, dx1, dx1, ax1, ax1, ax1, ax1},
    /*  6 */ {ac,  no,  da,  da,  da,  aa,  aa,  dx1, dx1, dx1, ax1, ax1},
    /*  7 */ {ac,  ac,  no,  no,  da,  da,  da,  aa,  aa,  dx1, dx1, dx1},
    /*  8 */ {dc,  ac,  ac,  ac,  no,  no,  da,  da,  da,  aa,  aa,  dx1},
    /*  9 */ {dc,  dc,  dc,  ac,  ac,  ac,  ac,  no,  no,  da,  da,  aa },
    /* 10 */ {dc,  dc,  dc,  dc,  dc,  dc,  dc,  ac,  ac,  ac,  ac,  no },
    /* 11 */ {dc,  dc,  dc,  dc,  dc,  dc,  dc,  ac,  dc,  dc,  ac,  ac },
    /* 12 */ {dc,  dc,  dc,  dc,  ac,  ac,  ac,  dc,  ac,  no,  no,  da },
    /* 13 */ {dc,  dc,  ac,  ac,  ac,  no,  no,  no,  da,  da,  aa,  aa },
    /* 14 */ {ac,  ac,  ac,  no,  no,  da,  da,  da,  aa,  aa,  dx2, dx2},
    /* 15 */ {ac,  ac,  no,  da,  da,  da,  aa,  aa,  dx2, dx2, dx2, dx2},
    /* 16 */ {ac,  no,  da,  da,  aa,  aa,  dx2, dx2, dx2, dx2, ax2, ax2},
    /* 17 */ {no,  da,  aa,  aa,  dx2, dx2, dx2, dx2, ax2, ax2, ax2, ax2},
    /* 18 */ {da,  aa,  dx2, dx2, dx2, dx2, ax2, ax2, ax2, ax2, ax2, ax2},
    /* 19 */ {aa,  dx2, dx2, dx2, ax2, ax2, ax2, ax2, ax2, ax2, ax2, ax2},
    /* 20 */ {dx2, dx2, dx2, ax2, ax2, ax2, ax2, ax2, ax2, ax2, ax2, ax2},
}};
// clang-format on

constexpr std::array<std::string_view, kAirCombatResultCount> kTexts{
    "ax1", "ax2", "dx1", "dx2", "aa", "da", "-", "ac", "dc"};

}  // namespace

// The code's numeric value is the index, so the texts must stay in the order of the enumerators.
std::string_view resultText(AirCombatResult code) { return kTexts[static_cast<std::size_t>(code)]; }

// Columns can pass the combat values' own range: at combat value -9, a bounce round with shift -1
// rolls in +10 and -10, which the open end groups take in.
AirCombatResult airCombatCell(int diceTotal, int column) {
  // Neither index is checked, so the total must lie in 2 .. 20. Total 14 in column +3 reads row
  // 12, group 8 (+2/+3), which is aa.
  return kTable[static_cast<std::size_t>(diceTotal - kLowestDiceTotal)]
               [static_cast<std::size_t>(columnGroup(column))];
}

}  // namespace quellstone
