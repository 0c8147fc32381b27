#include "series.h"

#include <cmath>

#include "lcg_random.h"

namespace quellstone::report {
namespace {

constexpr double kZ95 = 1.96;  // two-sided 95 % quantile of the normal distribution

AirSeriesResult playOneAirSeries(const AirCombatSettings& settings, std::uint32_t seed,
                                 bool exact) {
  AirCombatState state;
  state.settings = settings;
  LcgRandom random(seed);
  RunTestSeries(state, random);
  return {settings, seed, state.tallies,
          exact ? std::optional(exactAirCombatOdds(settings)) : std::nullopt};
}

}  // namespace

std::uint32_t chooseSeed(const SimOptions& options) {
  if (options.seed) return *options.seed;
  LcgRandom random;
  random.Randomize();
  return random.seed();
}

std::vector<AirSeriesResult> playAirCombat(const SimOptions& options, std::uint32_t seed) {
  if (!options.sweepCombatValue) return {playOneAirSeries(options.air, seed, options.exact)};
  std::vector<AirSeriesResult> results;
  for (std::int32_t cv = kMinCombatValue; cv <= kMaxCombatValue; ++cv) {
    AirCombatSettings settings = options.air;
    settings.combatValue = cv;
    results.push_back(playOneAirSeries(settings, seed, options.exact));
  }
  return results;
}

BombSeriesResult playBombardment(const SimOptions& options, std::uint32_t seed) {
  const BombardmentSettings& setup = options.bomb;
  BombSeriesResult result;
  result.state.targets = setup.targets;
  result.state.Runs = setup.runs;
  LcgRandom random(seed);
  RunBombardment(result.state, random, setup.allowFactoryDestruction);
  result.texts = DeriveBombardmentFigures(result.state, setup.includeRepairCost);
  result.seed = seed;
  result.includeRepairCost = setup.includeRepairCost;
  result.exact = exactBombardmentOdds(setup.targets, setup.allowFactoryDestruction);
  return result;
}

double shareMargin(std::int32_t count, std::int32_t runs) {
  if (runs <= 0) return 0.0;
  const double share = static_cast<double>(count) / runs;
  return kZ95 * std::sqrt(share * (1.0 - share) / runs);
}

double meanMargin(double standardDeviation, std::int32_t runs) {
  if (runs <= 0) return 0.0;
  return kZ95 * standardDeviation / std::sqrt(static_cast<double>(runs));
}

}  // namespace quellstone::report
