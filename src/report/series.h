// Playing what the command line asks for: the seeded series, the exact odds
// beside them, and the 95 % margins of the sampled figures.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "air_combat.h"
#include "air_combat_odds.h"
#include "bombardment.h"
#include "bombardment_odds.h"
#include "sim_options.h"

namespace quellstone::report {

// The seed a series starts from: the one asked for, else the time of day, as
// a window seeds its generator when it is shown.
std::uint32_t chooseSeed(const SimOptions& options);

struct AirSeriesResult {
  AirCombatSettings settings;
  std::uint32_t seed = 0;
  AirCombatTallies tallies;
  std::optional<AirCombatOdds> exact;
};

// One series, or with the sweep one per CV from -9 to 8, each seeded with the
// same seed, so that every line can be played again on its own.
std::vector<AirSeriesResult> playAirCombat(const SimOptions& options, std::uint32_t seed);

struct BombSeriesResult {
  BombardmentState state;  // with its derived figures
  std::array<BombardmentLineTexts, kTargetRows + 1> texts;
  std::uint32_t seed = 0;
  bool includeRepairCost = true;
  // Always worked out: the margins of the sampled means need its spread.
  std::array<BombardmentLineOdds, kTargetRows + 1> exact;
};

BombSeriesResult playBombardment(const SimOptions& options, std::uint32_t seed);

// Half the width of the 95 % interval around a sampled share of the runs
// (normal approximation) and around a sampled mean per run, given the exact
// standard deviation of one run. Without runs nothing was sampled: 0.
double shareMargin(std::int32_t count, std::int32_t runs);
double meanMargin(double standardDeviation, std::int32_t runs);

}  // namespace quellstone::report
