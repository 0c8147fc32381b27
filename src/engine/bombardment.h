// Strategic bombardment of ten target rows: the rows, a series of runs that
// bombs every row once per run, and the means per run derived from its sums.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>

#include "bombardment_fast.h"
#include "bombing_table.h"
#include "lcg_random.h"

namespace quellstone {

inline constexpr int kTargetRows = 10;
inline constexpr std::int32_t kMaxStrategicFactors = 25;
inline constexpr std::int32_t kMaxFactories = 5;
inline constexpr std::int32_t kMaxBombardmentRuns = 10'000'000;
inline constexpr std::int32_t kFactoryRepairCost = 4;  // points per factory destroyed

// What a row or a run destroys in all: its points plus the repair cost of its factories.
constexpr std::int32_t totalWithRepairCost(std::int32_t points, std::int32_t factories) {
  return points + kFactoryRepairCost * factories;
}

// A figure of a roll or a run: its points, its factories, or its total; in
// the order the figures are told.
enum class RunFigure : std::uint8_t { points, factories, total };

// What a roll's damage adds to the figure.
constexpr std::int32_t figureOfDamage(RunFigure figure, const BombingDamage& damage) {
  switch (figure) {
    case RunFigure::points: return damage.points;
    case RunFigure::factories: return damage.factories;
    case RunFigure::total: return totalWithRepairCost(damage.points, damage.factories);
  }
  return 0;
}

struct BombardmentTarget {
  std::int32_t SF = 0;           // strategic factors, 0 .. 25
  std::int32_t Intercepted = 0;  // 0 or 1
  std::int32_t Fac = 0;          // factories, 0 .. 5
  friend bool operator==(const BombardmentTarget&, const BombardmentTarget&) = default;
};

// The rows as the bombardment window sets them up.
inline constexpr std::array<std::int32_t, kTargetRows> kDefaultStrategicFactors{1,  2,  4,  7,  10,
                                                                                14, 19, 25, 25, 0};

// A series' set-up: the rows, the number of runs and the two options.
struct BombardmentSettings {
  std::array<BombardmentTarget, kTargetRows> targets{};
  std::int32_t runs = 0;
  bool allowFactoryDestruction = false;
  bool includeRepairCost = false;
  friend bool operator==(const BombardmentSettings&, const BombardmentSettings&) = default;
};

namespace detail {
// Factors 1, 2, 4, ..., 0; one factory each; none intercepted.
constexpr std::array<BombardmentTarget, kTargetRows> defaultTargets() {
  std::array<BombardmentTarget, kTargetRows> targets{};
  for (std::size_t row = 0; row < targets.size(); ++row) {
    targets[row] = {.SF = kDefaultStrategicFactors[row], .Intercepted = 0, .Fac = 1};
  }
  return targets;
}
}  // namespace detail

// What the bombardment window shows once it has applied its defaults.
inline constexpr BombardmentSettings kBombardmentDefaults{
    .targets = detail::defaultTargets(),
    .runs = 10'000,
    .allowFactoryDestruction = true,
    .includeRepairCost = true,
};

// Slot r (1 .. 10) of a result column belongs to row r; slot 0 holds the total.
using ResultColumn = std::array<std::int32_t, kTargetRows + 1>;

struct BombardmentState {
  std::array<BombardmentTarget, kTargetRows> targets{};
  std::int32_t Runs = 0;
  ResultColumn BPdestr{};                     // points destroyed
  ResultColumn FacDestr{};                    // factories destroyed
  ResultColumn Destr{};                       // points plus the repair cost of the factories
  std::int32_t latestFactoriesDestroyed = 0;  // the second result of RollBombing

  BombardmentTarget& target(int row) { return targets[static_cast<std::size_t>(row - 1)]; }
  const BombardmentTarget& target(int row) const {
    return targets[static_cast<std::size_t>(row - 1)];
  }
};

// The rows of the window's defaults, those of kBombardmentDefaults.
void setDefaultTargets(BombardmentState& state);

// Clears slots 1 .. 10 of every result column; slot 0 is derived anew at every refresh.
void ClearBombardmentResults(BombardmentState& state);

// One roll for a row (1 .. 10): returns the points destroyed and leaves the
// factories destroyed in latestFactoriesDestroyed. Draws one die whatever the row holds.
template <Dice D>
std::int32_t RollBombing(BombardmentState& state, D& dice, int row) {
  state.latestFactoriesDestroyed = 0;
  const int die = dice.DieRoll(kDieSides);
  const BombardmentTarget& t = state.target(row);
  const BombingDamage damage = bombingDamage(die, t.SF, t.Intercepted, t.Fac);
  state.latestFactoriesDestroyed = damage.factories;
  return damage.points;
}

// Plays `runs` more runs, each bombing rows 1 .. 10 in turn, from the dice's
// current state, adding to the sums of rows 1 .. 10: a series played in slices
// ends as the whole series would. The real generator takes the fast path,
// which gives the same sums; other dice play it roll by roll.
template <Dice D>
void addBombardmentRuns(BombardmentState& state, D& dice, std::int32_t runs,
                        bool allowFactoryDestruction) {
  if constexpr (std::same_as<D, LcgRandom>) {
    addBombardmentRunsFast(state, dice, runs, allowFactoryDestruction);
  } else {
    for (std::int32_t run = 0; run < runs; ++run) {
      for (int row = 1; row <= kTargetRows; ++row) {
        state.BPdestr[static_cast<std::size_t>(row)] += RollBombing(state, dice, row);
        if (allowFactoryDestruction) {
          state.FacDestr[static_cast<std::size_t>(row)] += state.latestFactoriesDestroyed;
        }
      }
    }
  }
}

// A series: Runs runs, the results of an earlier one cleared first.
template <Dice D>
void RunBombardment(BombardmentState& state, D& dice, bool allowFactoryDestruction) {
  ClearBombardmentResults(state);
  addBombardmentRuns(state, dice, state.Runs, allowFactoryDestruction);
}

// A sum per run as text with one decimal, rounded half up: 297 over 100 is
// "3.0". Without runs there is nothing per run: "0.0".
std::string MeanText(std::int32_t sum, std::int32_t runs);

// The texts of one result line, a row's or the totals'.
struct BombardmentLineTexts {
  std::string points;
  std::string factories;
  std::string total;  // "-" when the repair cost is not included
};

// Derives slot 0 of every column and, with the repair cost included, the
// Destr column; returns the texts of rows 1 .. 10 in slots 1 .. 10 and of the
// totals in slot 0.
std::array<BombardmentLineTexts, kTargetRows + 1> DeriveBombardmentFigures(BombardmentState& state,
                                                                           bool includeRepairCost);

}  // namespace quellstone
